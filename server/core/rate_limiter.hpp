#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tavernix::records {

// At most `per_minute` attempts from one address in any 60-second window (0 = no limit).
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(std::size_t per_minute) : per_minute_(per_minute) {}

    // Counts the attempt when it is allowed.
    bool allow(const std::string& address, Clock::time_point now);

    std::size_t tracked_addresses() const;

private:
    void forget_idle(Clock::time_point now);

    std::size_t per_minute_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> recent_;
    std::size_t calls_since_sweep_ = 0;
};

}  // namespace tavernix::records
