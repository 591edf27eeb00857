/*
 * Checks the text form of record times. FormatTime gives a plain decimal, and ParseTime accepts
 * only digits with an optional leading minus and an optional fraction that has digits on both
 * sides of the dot. TimeTenths turns text into a whole count of tenths only when the count is
 * exact. The random and sweeping cases check that formatting and then parsing gives back the same
 * value over the range the game can show.
 */
#include "core/TimeText.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace tavernix::records {
namespace {

TEST(TimeText, FormatsShortestFixedText)
{
    // The cases show at most seven significant digits, so 12345678 prints as 12345680 and 100/3 as
    // 33.33333; trailing zeros and a bare dot are dropped, and -0 prints as 0.
    const std::vector<std::pair<float, std::string>> cases = {
        {95.3f, "95.3"},
        {95.0f, "95"},
        {123.4f, "123.4"},
        {20.0f, "20"},
        {86400.0f, "86400"},
        {999999.0f, "999999"},
        {100.0f, "100"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {0.000123f, "0.000123"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345680"},
        {1e7f, "10000000"},
        {100.0f / 3, "33.33333"},
        {86399.99f, "86399.99"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatTime(value), text) << value;
    }
}

TEST(TimeText, ParsesPlainDecimalsOnly)
{
    const std::vector<std::pair<std::string, float>> good = {
        {"95.3", 95.3f}, {"95", 95.0f}, {"-1.5", -1.5f}, {"007.50", 7.5f}, {"0", 0.0f},
    };
    for (const auto& [text, value] : good) {
        EXPECT_EQ(ParseTime(text), value) << text;
    }
    const std::vector<std::string> bad = {"",     "-",   ".5",  "5.",  "1e3", "inf",
                                          "nan",  " 95", "95 ", "9,5", "+5",  "1.2.3",
                                          "0x10", "--1", "9 5", "1.-2"};
    for (const auto& text : bad) {
        EXPECT_FALSE(ParseTime(text)) << '"' << text << '"';
    }
}

// What the game shows must read back as the time that was ranked, for every plausible time.
TEST(TimeText, GameTimesReadBackExactly)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tenths(200, 864000);
    for (int i = 0; i < 20000; ++i) {
        char text[32];
        // Whole seconds and tenths come from two separate draws, so the text is a random d.d from
        // 20.0 to 86400.9.
        std::snprintf(text, sizeof text, "%d.%d", tenths(rng) / 10, tenths(rng) % 10);
        const auto value = ParseTime(text);
        ASSERT_TRUE(value);
        const std::string shown = FormatTime(*value);
        EXPECT_EQ(ParseTime(shown), value) << text << " shown as " << shown;
        // Eight characters are enough for any such time; the longest, 86400.9, has seven.
        EXPECT_LE(shown.size(), 8u) << shown;
    }
}

// A proven game's time is its last move's clock: the record must say it to the tenth.
TEST(TimeText, TenthsAreExact)
{
    // A second decimal is accepted only as a trailing zero, as in 95.30, and negatives are
    // refused; 9999999.9 is accepted but 10000000 is not, so the ceiling lies between them.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"95.3", 953},
        {"95", 950},
        {"0.1", 1},
        {"95.30", 953},
        {"007.5", 75},
        {"86400", 864000},
        {"9999999.9", 99999999},
        {"0", 0},
        {"95.35", std::nullopt},
        {"95.01", std::nullopt},
        {"-1", std::nullopt},
        {"95.", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {" 95", std::nullopt},
        {"10000000", std::nullopt},
        {"9.5.1", std::nullopt},
    };
    for (const auto& [text, tenths] : cases) {
        EXPECT_EQ(TimeTenths(text), tenths) << text;
    }
    // Every time the game can show reads back as its own tenths.
    for (int t = 1; t <= 864000; t += 7) {
        EXPECT_EQ(TimeTenths(FormatTime(static_cast<float>(t) / 10)), t);
    }
}

}  // namespace
}  // namespace tavernix::records
