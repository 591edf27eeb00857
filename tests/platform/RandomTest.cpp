/*
 * Checks that Random draws stay in [0, 1), spread evenly over 52 indices and repeat for the same
 * seed. Also checks that FormatTenths prints one decimal with the locale's separator.
 */
#include "platform/Random.h"

#include "model/Convert.h"
#include "platform/Format.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(RandomTest, NumbersAreInUnitIntervalAndCoverEveryIndexEvenly)
{
    Random random(7);
    // Slot 0 only catches a RandomIndex result of 0, which must never happen; slots 1..52 are
    // indexed directly.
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
        // About 2000 draws per index are expected; 1700..2300 allows roughly ±15%.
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
    {
        // Kept in its own block so English is undone before the Ukrainian locale is set.
        const ScopedLocale english(QLocale(QLocale::English));
        EXPECT_EQ(FormatTenths(1.0), "1.0");
        EXPECT_EQ(FormatTenths(0.1f), "0.1");
        EXPECT_EQ(FormatTenths(12345.6f), "12345.6");
    }
    const ScopedLocale ukrainian(QLocale(QLocale::Ukrainian));
    EXPECT_EQ(FormatTenths(12.3f), "12,3");
    EXPECT_EQ(FormatTenths(95.0), "95,0");
}
