/*
 * Limits each client address to per_minute_ accepted calls in any sliding minute. Each address's
 * accepted times sit in a deque, guarded by one mutex. allow drops times a minute old or more,
 * then refuses once per_minute_ remain. Every kSweepEvery calls, it also removes addresses whose
 * deques have emptied.
 */
#include "core/rate_limiter.hpp"

namespace tavernix::records {
namespace {

constexpr auto kWindow = std::chrono::minutes(1);
constexpr std::size_t kSweepEvery = 1024;

void drop_older(std::deque<RateLimiter::Clock::time_point>& times,
                RateLimiter::Clock::time_point now)
{
    // A time exactly one minute old has expired.
    while (!times.empty() && now - times.front() >= kWindow) {
        times.pop_front();
    }
}

}  // namespace

bool RateLimiter::allow(const std::string& address, Clock::time_point now)
{
    // Zero turns the limit off: no lock is taken and nothing is tracked.
    if (per_minute_ == 0) {
        return true;
    }
    const std::lock_guard lock(mutex_);
    if (++calls_since_sweep_ >= kSweepEvery) {
        forget_idle(now);
    }
    // operator[] adds an empty deque for a new address; the next sweep removes it if it stays
    // empty.
    auto& times = recent_[address];
    drop_older(times, now);
    if (times.size() >= per_minute_) {
        // A refused call records no time, so retrying does not extend the block.
        return false;
    }
    times.push_back(now);
    return true;
}

std::size_t RateLimiter::tracked_addresses() const
{
    const std::lock_guard lock(mutex_);
    return recent_.size();
}

// Keeps memory bounded by the addresses seen in the last minute.
void RateLimiter::forget_idle(Clock::time_point now)
{
    calls_since_sweep_ = 0;
    for (auto it = recent_.begin(); it != recent_.end();) {
        drop_older(it->second, now);
        it = it->second.empty() ? recent_.erase(it) : std::next(it);
    }
}

}  // namespace tavernix::records
