/*
 * Checks the numeric helpers the game relies on: CInt and Fix conversions of reals, RandomIndex
 * and Random draws, and Format_Tenths under two locales. Each test feeds fixed inputs and compares
 * them with the exact expected output, so a changed rounding or range rule shows up as a named
 * failing case.
 */
#include "platform/Convert.h"

#include "platform/Format.h"
#include "platform/Random.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

// Reals stored into 16-bit integers round to the nearest, halves to the even neighbour.
TEST(ConvertTest, CIntRoundsHalvesToEven)
{
    // Ties go to the even neighbour (0.5→0, 1.5→2, 2.5→2). Values just off the half go to the
    // nearer integer. Inputs beyond the 16-bit range are expected to clamp to 32767 or −32768.
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},   {1.5, 2},         {2.5, 2},         {-0.5, 0},
                 {-1.5, -2}, {2.4999, 2},      {2.5001, 3},      {1090.0, 1090},
                 {-7.6, -8}, {32767.4, 32767}, {40000.0, 32767}, {-40000.0, -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
}

// Fix drops the fraction without rounding, so −2.7 gives −2, not −3.
TEST(ConvertTest, FixTruncatesTowardsZero)
{
    EXPECT_EQ(Fix(51.9999), 51.0);
    EXPECT_EQ(Fix(-2.7), -2.0);
    EXPECT_EQ(Fix(3.0), 3.0);
}

// A random index never leaves 1..n, not even for the largest number below 1.
TEST(RandomTest, IndexStaysWithinOneToN)
{
    // One step below 1.0 in float, that is 1 − 2⁻²⁴; RandomIndex must map it to n, not n + 1.
    const float largest = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(RandomIndex(0.0f, 52), 1);
    EXPECT_EQ(RandomIndex(largest, 52), 52);
    EXPECT_EQ(RandomIndex(largest, 11), 11);
    // The same value, written as a fraction of 2²⁴.
    EXPECT_EQ(RandomIndex(16777215.0f / 16777216.0f, 52), 52);
}

TEST(RandomTest, NumbersAreInUnitIntervalAndCoverEveryIndexEvenly)
{
    Random random(7);
    std::array<int, 53> hits{};
    const int draws = 52 * 2000;
    for (int i = 0; i < draws; ++i) {
        const float r = random.Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++hits[static_cast<std::size_t>(RandomIndex(r, 52))];
    }
    EXPECT_EQ(hits[0], 0);
    for (int i = 1; i <= 52; ++i) {
        EXPECT_GT(hits[static_cast<std::size_t>(i)], 1700) << i;
        EXPECT_LT(hits[static_cast<std::size_t>(i)], 2300) << i;
    }
}

TEST(RandomTest, SameSeedSameSequence)
{
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        const float x = a.Rnd();
        EXPECT_EQ(x, b.Rnd());
        differs |= x != c.Rnd();
    }
    EXPECT_TRUE(differs);
    EXPECT_LT(Random::SecondsSinceMidnight(), 86400u);
}

// Times show exactly one decimal, the user's separator and no grouping.
TEST(FormatTest, TenthsUseTheLocaleSeparator)
{
    // EXPECT_ macros don't return early, so the saved default is put back at the end even when a
    // check fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(Format_Tenths(1.0), "1.0");
    EXPECT_EQ(Format_Tenths(0.1f), "0.1");
    EXPECT_EQ(Format_Tenths(12345.6f), "12345.6");
    QLocale::setDefault(QLocale(QLocale::Ukrainian));
    EXPECT_EQ(Format_Tenths(12.3f), "12,3");
    EXPECT_EQ(Format_Tenths(95.0), "95,0");
    QLocale::setDefault(saved);
}
