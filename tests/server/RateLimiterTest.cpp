#include "core/RateLimiter.h"

#include "Basics.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiter, AllowsNPerSlidingMinutePerAddress)
{
    RateLimiter limiter(3, 100);
    EXPECT_TRUE(limiter.Allow("a", kT0));
    EXPECT_TRUE(limiter.Allow("a", kT0 + 10s));
    EXPECT_TRUE(limiter.Allow("a", kT0 + 20s));
    EXPECT_FALSE(limiter.Allow("a", kT0 + 21s));
    EXPECT_TRUE(limiter.Allow("b", kT0 + 21s));  // addresses have their own budgets
    EXPECT_FALSE(limiter.Allow("a", kT0 + 59s));
    EXPECT_TRUE(limiter.Allow("a", kT0 + 60s));  // the first attempt has left the window
    EXPECT_FALSE(limiter.Allow("a", kT0 + 61s));
    EXPECT_TRUE(limiter.Allow("a", kT0 + 70s));
}

TEST(RateLimiter, RefusedAttemptsDoNotExtendTheWait)
{
    RateLimiter limiter(1, 100);
    EXPECT_TRUE(limiter.Allow("a", kT0));
    for (int i = 1; i < 60; ++i) {
        EXPECT_FALSE(limiter.Allow("a", kT0 + std::chrono::seconds(i)));
    }
    EXPECT_TRUE(limiter.Allow("a", kT0 + 60s));
}

TEST(RateLimiter, ZeroMeansNoLimit)
{
    RateLimiter limiter(0, 1);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(limiter.Allow("a" + std::to_string(i % 3), kT0));
    }
}

// Past the cap, the address whose last counted attempt is oldest loses its history first.
TEST(RateLimiter, ForgetsTheOldestAddressPastItsCap)
{
    RateLimiter limiter(1, 2);
    EXPECT_TRUE(limiter.Allow("a", kT0));
    EXPECT_TRUE(limiter.Allow("b", kT0 + 1s));
    EXPECT_FALSE(limiter.Allow("a", kT0 + 2s));  // refused: does not make "a" the newest
    EXPECT_TRUE(limiter.Allow("c", kT0 + 3s));   // "a" is forgotten to make room
    EXPECT_FALSE(limiter.Allow("b", kT0 + 4s));  // "b" and "c" are still held
    EXPECT_FALSE(limiter.Allow("c", kT0 + 4s));
    EXPECT_TRUE(limiter.Allow("a", kT0 + 5s));  // "a" starts over, and "b" goes
    EXPECT_TRUE(limiter.Allow("b", kT0 + 6s));
}

}  // namespace
}  // namespace tavernix::records
