/*
 * Drives RateLimiter with explicit time points instead of the real clock. It checks a per-address
 * budget of n attempts in any sliding sixty seconds, that 0 turns the limit off, and that idle
 * addresses are dropped.
 */
#include "core/rate_limiter.hpp"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using namespace std::chrono_literals;
const RateLimiter::Clock::time_point t0{};

TEST(RateLimiter, AllowsNPerSlidingMinutePerAddress)
{
    RateLimiter limiter(3);
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("a", t0 + 10s));
    EXPECT_TRUE(limiter.allow("a", t0 + 20s));
    EXPECT_FALSE(limiter.allow("a", t0 + 21s));
    EXPECT_TRUE(limiter.allow("b", t0 + 21s));  // addresses have their own budgets
    EXPECT_FALSE(limiter.allow("a", t0 + 59s));
    EXPECT_TRUE(limiter.allow("a", t0 + 60s));  // the first attempt has left the window
    // At 61s the window holds the attempts at 10s, 20s and 60s, three of three, so a is refused;
    // by 70s the 10s attempt has left.
    EXPECT_FALSE(limiter.allow("a", t0 + 61s));
    EXPECT_TRUE(limiter.allow("a", t0 + 70s));
}

TEST(RateLimiter, RefusedAttemptsDoNotExtendTheWait)
{
    RateLimiter limiter(1);
    EXPECT_TRUE(limiter.allow("a", t0));
    for (int i = 1; i < 60; ++i) {
        EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::seconds(i)));
    }
    EXPECT_TRUE(limiter.allow("a", t0 + 60s));
}

TEST(RateLimiter, ZeroMeansNoLimit)
{
    RateLimiter limiter(0);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(limiter.allow("a", t0));
    }
}

TEST(RateLimiter, ForgetsAddressesIdleForAMinute)
{
    RateLimiter limiter(5);
    for (int i = 0; i < 5000; ++i) {
        limiter.allow("10.0.0." + std::to_string(i), t0);
    }
    for (int i = 0; i < 2000; ++i) {
        limiter.allow("fresh", t0 + 2min);
    }
    // Two minutes later the 5000 one-shot addresses have been idle past the window and must be
    // pruned, leaving at most two tracked.
    EXPECT_LE(limiter.tracked_addresses(), 2u);
}

}  // namespace
}  // namespace tavernix::records
