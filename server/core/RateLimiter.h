#pragma once

#include "core/TimePoint.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavernix::records {

// At most `per_minute` attempts from one address in any 60-second window (0 = no limit). It
// tracks at most `max_addresses`; past that, the address whose last counted attempt is oldest is
// forgotten first. Not thread-safe: callers serialise.
class RateLimiter {
public:
    RateLimiter(std::size_t per_minute, std::size_t max_addresses);

    // Counts the attempt when it is allowed. `now` never goes back between calls.
    bool Allow(const std::string& address, TimePoint now);

private:
    struct Tracked {
        std::string address;
        std::vector<TimePoint> times;  // counted attempts of the last minute, oldest first
    };

    void ForgetIdle(TimePoint now);

    std::size_t per_minute_;
    std::size_t max_addresses_;
    std::list<Tracked> tracked_;  // by last counted attempt, oldest first
    std::unordered_map<std::string_view, std::list<Tracked>::iterator> index_;
};

}  // namespace tavernix::records
