/*
 * Tests the records-table helpers. IsHotTable decides whether a text is a table, SplitHotText
 * fills Hot_Sep, Hot_Name and Hot_Time from Hot_Text, and ReadNumber reads a time. Hot_Sep holds
 * 21 one-based positions. Entry 1 is 1 and covers the three opening characters that are never
 * read. Entries 2 to 21 point at the '>' of the twenty separators, so each field runs from
 * Hot_Sep[i] + 3 up to the next separator. The last test checks every random text that IsHotTable
 * accepts against those rules.
 */
#include "records/HotTable.h"

#include "HotTenTexts.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

QStringList Repeat(const QString& s, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << s;
    return list;
}

}  // namespace

TEST(HotTable, SplitsNamesAndTimesTrimmingSpacesOnly)
{
    HotTable main;
    // Names and times alternate after the three opening characters, each followed by a separator.
    // Text after the twentieth separator is not read.
    main.Hot_Text =
        TableText({QStringLiteral("  Тарас Ґонта "), QString(), QStringLiteral("   "),
                   QStringLiteral("a  b"), QStringLiteral("\tTab"), QStringLiteral("6"),
                   QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                   QStringLiteral("<b>10</b>")},
                  {QStringLiteral(" 95 "), QStringLiteral("95.3"), QStringLiteral("abc"),
                   QStringLiteral("12.5abc"), QStringLiteral("-3"), QStringLiteral(""),
                   QStringLiteral("1.2.3"), QStringLiteral("+7"), QStringLiteral(".5"),
                   QStringLiteral("999999")},
                  QStringLiteral("xyz"))  // the opening three are never examined
        + QStringLiteral("trailing>*<junk");
    ASSERT_TRUE(IsHotTable(main.Hot_Text));
    SplitHotText(main);

    // Only spaces are trimmed: a tab stays, and a name of spaces becomes empty.
    const QString names[] = {QStringLiteral("Тарас Ґонта"),
                             QString(),
                             QString(),
                             QStringLiteral("a  b"),
                             QStringLiteral("\tTab"),
                             QStringLiteral("6"),
                             QStringLiteral("7"),
                             QStringLiteral("8"),
                             QStringLiteral("9"),
                             QStringLiteral("<b>10</b>")};
    // Each time is the leading number of its field: "12.5abc" gives 12.5, "1.2.3" gives 1.2, and
    // "abc" and "" give 0.
    const float times[] = {95.0f, 95.3f, 0.0f, 12.5f, -3.0f, 0.0f, 1.2f, 7.0f, 0.5f, 999999.0f};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(main.Hot_Name[k], names[k - 1]) << k;
        EXPECT_EQ(main.Hot_Time[k], times[k - 1]) << k;
    }
    EXPECT_EQ(main.Hot_Sep[1], 1);
    EXPECT_EQ(main.Hot_Sep[2], 4 + 14);  // after "xyz" and "  Тарас Ґонта "
    // indexOf is zero-based, so the '>' three characters before "trailing" sits at one-based index
    // − 2.
    EXPECT_EQ(main.Hot_Sep[21], main.Hot_Text.indexOf(QStringLiteral("trailing")) - 2);
}

TEST(HotTable, ReadsTheLeadingNumberOfAField)
{
    const struct {
        const char* text;
        float value;
    } rows[] = {
        {"95", 95.0f}, {"95.3", 95.3f}, {"-1.5", -1.5f}, {"+2", 2.0f},          {"1.2.3", 1.2f},
        {"7e3", 7.0f}, {"5.", 5.0f},    {".25", 0.25f},  {"abc", 0.0f},         {"", 0.0f},
        {"-", 0.0f},   {".", 0.0f},     {"12,5", 12.0f}, {"86399.9", 86399.9f},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ReadNumber(QString::fromLatin1(row.text)), row.value) << row.text;
}

TEST(HotTable, TakesOnlyWholeTextTablesOfAtMost32767Characters)
{
    const QString full =
        TableText(Repeat(QStringLiteral("n"), 10), Repeat(QStringLiteral("1"), 10));
    EXPECT_TRUE(IsHotTable(full));
    // 32767 characters pass and 32768 fail.
    EXPECT_TRUE(IsHotTable(full + QString(32767 - full.size(), QLatin1Char('x'))));
    EXPECT_FALSE(IsHotTable(full + QString(32768 - full.size(), QLatin1Char('x'))));
    EXPECT_FALSE(IsHotTable(QString()));
    // Nine rows and a name: 20 separators, one short.
    EXPECT_FALSE(
        IsHotTable(TableText(Repeat(QStringLiteral("n"), 9), Repeat(QStringLiteral("1"), 9)) +
                   QStringLiteral("n>*<1")));
    // The opening three characters are never examined, and a separator that begins
    // inside them is not one of the twenty that follow.
    EXPECT_TRUE(IsHotTable(QStringLiteral("xyz") + full.mid(3)));
    EXPECT_FALSE(IsHotTable(QStringLiteral("x") + full.chopped(3)));
    EXPECT_FALSE(IsHotTable(QStringLiteral("<html><body>404 Not Found</body></html>")));
    // Line ends are text; other control characters and undecodable bytes are not.
    EXPECT_TRUE(IsHotTable(full + QStringLiteral("\r\n\t")));
    // NUL, ESC, the replacement character and U+0098 each make the text no table.
    EXPECT_FALSE(IsHotTable(full + QChar(0)));
    EXPECT_FALSE(IsHotTable(QChar(0x1B) + full));
    EXPECT_FALSE(IsHotTable(full + QChar(0xFFFD)));
    EXPECT_FALSE(IsHotTable(full + QChar(0x98)));
}

TEST(HotTable, AnyAcceptedTextSplitsAtItsSeparators)
{
    // Texts stitched at random from pieces that trouble a split.
    const QString pieces[] = {QStringLiteral(">*<"), QStringLiteral(">*"),  QStringLiteral("<"),
                              QStringLiteral("*<"),  QStringLiteral(" "),   QStringLiteral("12.5"),
                              QStringLiteral("-"),   QStringLiteral("Ї"),   QStringLiteral("\r\n"),
                              QStringLiteral(">"),   QStringLiteral(">*<"), QStringLiteral(">*<"),
                              QStringLiteral(">*<")};
    // A fixed seed makes the 3000 texts the same on every run. Four of the thirteen pieces are
    // whole separators, which weights the texts toward having enough of them.
    std::mt19937 rng(2024);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        HotTable main;
        const int length = 40 + static_cast<int>(rng() % 120);
        for (int i = 0; i < length; ++i)
            main.Hot_Text += pieces[rng() % std::size(pieces)];
        if (!IsHotTable(main.Hot_Text))
            continue;
        ++accepted;
        SplitHotText(main);
        ASSERT_EQ(main.Hot_Sep[1], 1);
        for (int i = 2; i <= 21; ++i) {
            // Separators never overlap: each starts at least three past the one before, and
            // Hot_Sep[2] ≥ 4 keeps the first one out of the opening three characters.
            ASSERT_GE(main.Hot_Sep[i], main.Hot_Sep[i - 1] + 3) << main.Hot_Text.toStdString();
            ASSERT_EQ(main.Hot_Text.mid(main.Hot_Sep[i] - 1, 3), QStringLiteral(">*<"));
        }
        for (int k = 1; k <= 10; ++k) {
            // Names come out trimmed and never swallow a separator.
            ASSERT_FALSE(main.Hot_Name[k].startsWith(QLatin1Char(' ')));
            ASSERT_FALSE(main.Hot_Name[k].contains(QStringLiteral(">*<")));
        }
    }
    EXPECT_GT(accepted, 100);  // the pieces do make tables often enough to mean something
}
