#include "model/Convert.h"

#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Reals stored into 16-bit integers round to the nearest, halves to the even neighbour.
TEST(ConvertTest, CIntRoundsHalvesToEven)
{
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},   {1.5, 2},         {2.5, 2},         {-0.5, 0},
                 {-1.5, -2}, {2.4999, 2},      {2.5001, 3},      {1090.0, 1090},
                 {-7.6, -8}, {32767.4, 32767}, {40000.0, 32767}, {-40000.0, -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(CInt(c.in), c.out) << c.in;

    // Whatever rounding mode the floating-point unit was left in.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : cases)
            EXPECT_EQ(CInt(c.in), c.out) << c.in << " in mode " << mode;
    }
    std::fesetround(saved);
}

TEST(ConvertTest, FixTruncatesTowardsZero)
{
    EXPECT_EQ(Fix(51.9999), 51.0);
    EXPECT_EQ(Fix(-2.7), -2.0);
    EXPECT_EQ(Fix(3.0), 3.0);
}

// A random index never leaves 1..n, not even for the largest number below 1.
TEST(RandomTest, IndexStaysWithinOneToN)
{
    const float largest = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(RandomIndex(0.0f, 52), 1);
    EXPECT_EQ(RandomIndex(largest, 52), 52);
    EXPECT_EQ(RandomIndex(largest, 11), 11);
    EXPECT_EQ(RandomIndex(16777215.0f / 16777216.0f, 52), 52);
}

// A choice never leaves 0..n-1, whatever number it is given.
TEST(RandomTest, ChoiceStaysWithinZeroToNMinusOneForAnyNumber)
{
    const float largest = std::nextafter(1.0f, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float r;
        int n;
        int choice;
    } cases[] = {
        {0.0f, 52, 0}, {0.5f, 52, 26}, {largest, 52, 51}, {largest, 1, 0}, {1.0f, 52, 51},
        {inf, 52, 51}, {-0.5f, 52, 0}, {-inf, 52, 0},     {nan, 52, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomChoice(c.r, c.n), c.choice) << c.r << " of " << c.n;
}
