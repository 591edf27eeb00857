/*
 * Checks the text forms of a high-score record. NumberText writes a time with a sign place and no
 * trailing zeros, and it uses a decimal point even under a comma locale. RecordCode packs place,
 * name and time into fixed fields 62 characters long. EscapeRecord followed by Encode_Url turns a
 * record into a query value of address-safe characters only. The helpers decode that value the way
 * a Windows-1251 server would, so the test can compare what arrives with the record that was sent.
 */
#include "records/RecordText.h"

#include "records/EncodeUrl.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <QStringDecoder>
#include <gtest/gtest.h>

TEST(NumberText, WritesTimesWithALeadingSpaceAndNoTrailingZeros)
{
    // The Ukrainian locale writes a decimal comma, so every expected point below shows that
    // NumberText ignores the locale.
    const ScopedLocale ukrainian(QLocale(QLocale::Ukrainian, QLocale::Ukraine));  // decimal comma
    const struct {
        float value;
        const char* text;
    } rows[] = {
        {95.0f, " 95"},       {95.3f, " 95.3"}, {123.4f, " 123.4"},
        {1000.1f, " 1000.1"}, {0.1f, " 0.1"},   {86399.9f, " 86399.9"},
        {300.0f, " 300"},     {20.5f, " 20.5"}, {1234567.0f, " 1234567"},
        {0.0f, " 0"},         {-0.0f, " 0"},    {-2.5f, "-2.5"},
        {3.0f, " 3"},
    };
    // A negative zero prints as " 0", and only a negative value uses the leading place for its
    // minus sign.
    for (const auto& row : rows)
        EXPECT_EQ(NumberText(row.value), QString::fromLatin1(row.text)) << row.value;
}

TEST(RecordCode, RightAlignsTheNameInFiftyAndTheTimeInTen)
{
    const QString name = QStringLiteral("Тарас");
    // Worked field widths: " 2" takes 2 characters; the 5-letter name is padded with 45 spaces to
    // fill 50; " 95.3" is padded with 5 spaces to fill 10; the total is 62.
    const QString code = RecordCode(2, name, 95.3f);
    EXPECT_EQ(code, QStringLiteral(" 2") + QString(45, QLatin1Char(' ')) + name +
                        QString(5, QLatin1Char(' ')) + QStringLiteral(" 95.3"));

    const QString full(50, QLatin1Char('W'));
    const QString full_code = RecordCode(3, full, 1000.1f);
    // A 50-character name fills its field with no padding, so it starts right after the
    // 2-character place.
    EXPECT_EQ(full_code.size(), 62);
    EXPECT_EQ(full_code.mid(2, 50), full);

    for (const auto& [time, field] : {std::pair{95.0f, "        95"},
                                      {95.3f, "      95.3"},
                                      {123.4f, "     123.4"},
                                      {1000.1f, "    1000.1"}}) {
        const QString c = RecordCode(1, QStringLiteral("Anonymous"), time);
        EXPECT_EQ(c.size(), 62);
        EXPECT_EQ(c.left(2), QStringLiteral(" 1"));
        EXPECT_EQ(c.right(10), QString::fromLatin1(field));
    }
}

namespace {

// What a server makes of the query value: bytes from the percent codes, read as Windows-1251.
QString DecodeQuery(const QString& value)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('%')) {
            // Each "%XX" becomes the one byte of its two hex digits, and i skips past them; any
            // other character is taken as its Latin-1 byte.
            bytes += static_cast<char>(value.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += value[i].toLatin1();
        }
    }
    QStringDecoder decode("windows-1251");
    return decode(bytes);
}

bool SafeInAddress(QChar c)
{
    // Accepts only unreserved URL characters plus '%', so a raw space, '&', '=', '#' or any
    // non-ASCII character fails.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("-._~%").contains(c);
}

}  // namespace

TEST(EscapeRecord, EveryNameArrivesAsTheSameRecordAndNothingBreaksTheAddress)
{
    const struct {
        QString name;
        QString arrives;  // the name as the server reads it back
    } rows[] = {
        {QStringLiteral("Anonymous"), QStringLiteral("Anonymous")},
        {QStringLiteral("Тарас Ґонта"), QStringLiteral("Тарас Ґонта")},
        {QStringLiteral("ЇжакЄвгенІваЁлкаїєіё"), QStringLiteral("ЇжакЄвгенІваЁлкаїєіё")},
        {QStringLiteral("a&b=c#d+e?f%g/h;i"), QStringLiteral("a&b=c#d+e?f%g/h;i")},
        {QStringLiteral("<b>x</b> %41"), QStringLiteral("<b>x</b> %41")},
        {QStringLiteral("№1 €"), QStringLiteral("№1 €")},
        {QStringLiteral("日本 ä"), QStringLiteral("?? ?")},
        {QStringLiteral("😀"), QStringLiteral("??")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QString record = RecordCode(1, row.name, 95.3f);
        const QString value = Encode_Url(EscapeRecord(record));
        for (const QChar c : value)
            ASSERT_TRUE(SafeInAddress(c)) << QString(c).toStdString();
        const QString arrived = DecodeQuery(value);
        // The length check shows that replacement characters keep the name field at its full
        // width.
        EXPECT_EQ(arrived.size(), 62);
        EXPECT_EQ(arrived, RecordCode(1, row.arrives, 95.3f));
    }
    // The space and the address's own signs as their codes; Cyrillic through Encode_Url.
    EXPECT_EQ(EscapeRecord(QStringLiteral(" %&#+?Ґ")), QStringLiteral("%20%25%26%23%2B%3F%A5"));
    EXPECT_EQ(Encode_Url(EscapeRecord(QStringLiteral("Ярa1"))), QStringLiteral("%DF%F0a1"));
}
