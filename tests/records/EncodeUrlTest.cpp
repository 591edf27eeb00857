/*
 * Checks that Encode_Url turns each of the 64 letters А to я and Ё ё Є є Ї ї І і into the %XX code
 * of its Windows-1251 byte, and copies every other character unchanged. Expected bytes come from
 * iconv rather than from a hand-written table, through a small wrapper that opens one descriptor
 * for each direction and converts one character at a time.
 */
#include "records/EncodeUrl.h"

#include <QSet>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The C library's own Windows-1251 tables, as an independent check.
class Cp1251 {
public:
    // A failed open gives (iconv_t)-1, so callers must check Ok before converting.
    Cp1251() : to_(iconv_open("CP1251", "UTF-16LE")), from_(iconv_open("UTF-16LE", "CP1251")) {}
    ~Cp1251()
    {
        iconv_close(to_);
        iconv_close(from_);
    }
    bool Ok() const
    {
        return to_ != reinterpret_cast<iconv_t>(-1) && from_ != reinterpret_cast<iconv_t>(-1);
    }

    // The byte of a character, or -1 when it has none.
    int Byte(QChar c)
    {
        char16_t in = c.unicode();
        char* in_p = reinterpret_cast<char*>(&in);
        std::size_t in_left = sizeof in;
        unsigned char out = 0;
        char* out_p = reinterpret_cast<char*>(&out);
        std::size_t out_left = 1;
        // Resets the conversion state, so an earlier failed call cannot affect this one.
        iconv(to_, nullptr, nullptr, nullptr, nullptr);
        // A character with no single Windows-1251 byte makes the call fail, which gives -1.
        if (iconv(to_, &in_p, &in_left, &out_p, &out_left) == static_cast<std::size_t>(-1))
            return -1;
        return out;
    }

    // The character of a byte, or a null character when the byte has none.
    QChar Char(unsigned char byte)
    {
        char* in_p = reinterpret_cast<char*>(&byte);
        std::size_t in_left = 1;
        char16_t out = 0;
        char* out_p = reinterpret_cast<char*>(&out);
        std::size_t out_left = sizeof out;
        iconv(from_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(from_, &in_p, &in_left, &out_p, &out_left) == static_cast<std::size_t>(-1))
            return QChar();
        return QChar(out);
    }

private:
    iconv_t to_;
    iconv_t from_;
};

QString Letters()
{
    QString letters;
    // U+0410 to U+044F is 64 letters; the 8 added below make 72.
    for (char16_t u = u'А'; u <= u'я'; ++u)
        letters += QChar(u);
    return letters + QStringLiteral("ЁёЄєЇїІі");
}

QString Percent(int byte)
{
    // The first % stays literal and %1 takes the two-digit hex. For example, 0xc0 gives "%c0",
    // which toUpper turns into "%C0".
    return QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

TEST(EncodeUrl, EachOfTheSeventyTwoLettersBecomesItsWindows1251Code)
{
    Cp1251 cp1251;
    ASSERT_TRUE(cp1251.Ok());
    const QString letters = Letters();
    ASSERT_EQ(letters.size(), 72);
    for (const QChar c : letters) {
        const int byte = cp1251.Byte(c);
        // All 72 lie in the high half, so none could pass through as themselves.
        ASSERT_GE(byte, 0x80) << QString(c).toStdString();
        EXPECT_EQ(Encode_Url(QString(c)), Percent(byte)) << QString(c).toStdString();
    }
    // Rows a reader can check by eye.
    EXPECT_EQ(Encode_Url(QStringLiteral("АЯаяЁёЄєЇїІіЧч")),
              QStringLiteral("%C0%DF%E0%FF%A8%B8%AA%BA%AF%BF%B2%B3%D7%F7"));
}

TEST(EncodeUrl, EveryOtherCharacterIsCopiedUnchanged)
{
    Cp1251 cp1251;
    ASSERT_TRUE(cp1251.Ok());
    const QSet<QChar> letters = [] {
        QSet<QChar> set;
        for (const QChar c : Letters())
            set.insert(c);
        return set;
    }();
    // The rest of the Windows-1251 high half (Ґ, ґ, Ў, №, € ...) and plain ASCII.
    QString others;
    // Bytes with no character come back as a null QChar and are skipped.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const QChar c = cp1251.Char(static_cast<unsigned char>(byte));
        if (!c.isNull() && !letters.contains(c))
            others += c;
    }
    ASSERT_TRUE(others.contains(QStringLiteral("Ґ")) && others.contains(QStringLiteral("ґ")));
    for (int u = 0x20; u < 0x7F; ++u)
        others += QChar(u);
    // Characters outside Windows-1251 entirely are copied too.
    others += QStringLiteral("äψ日");
    EXPECT_EQ(Encode_Url(others), others);
}

TEST(EncodeUrl, TheFixedPartsOfTheAddressPassAndTheWordIsEncoded)
{
    EXPECT_EQ(Encode_Url(QStringLiteral("http://127.0.0.1:8093/game_save.php?Code=гра")),
              QStringLiteral("http://127.0.0.1:8093/game_save.php?Code=%E3%F0%E0"));
    // An empty string encodes to an empty string.
    EXPECT_EQ(Encode_Url(QString()), QString());
}
