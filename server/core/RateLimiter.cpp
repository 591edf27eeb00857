/*
 * Counts attempts per address in a sliding one-minute window. A list is kept in order of each
 * address's newest counted attempt, and a hash map points from address to list node. Allow first
 * drops idle addresses from the front of the list, then trims and checks that address's own times.
 */
#include "core/RateLimiter.h"

#include <algorithm>
#include <chrono>

namespace tavernix::records {
namespace {

constexpr auto kWindow = std::chrono::minutes(1);

}  // namespace

RateLimiter::RateLimiter(std::size_t per_minute, std::size_t max_addresses)
    : per_minute_(per_minute), max_addresses_(std::max<std::size_t>(max_addresses, 1))
{
}

bool RateLimiter::Allow(const std::string& address, TimePoint now)
{
    if (per_minute_ == 0) {
        return true;
    }
    ForgetIdle(now);
    auto found = index_.find(address);
    if (found == index_.end()) {
        if (tracked_.size() >= max_addresses_) {
            index_.erase(tracked_.front().address);
            tracked_.pop_front();
        }
        tracked_.push_back(Tracked{address, {}});
        // The map's key views the node's own string. List nodes never move, so the view holds
        // until that node is erased, which is why the map entry is erased before the pop.
        found = index_.emplace(tracked_.back().address, std::prev(tracked_.end())).first;
    }
    auto& times = found->second->times;
    // The times are oldest first because `now` never goes back, so only the leading run older than
    // a minute needs dropping.
    times.erase(times.begin(), std::find_if(times.begin(), times.end(),
                                            [&](TimePoint t) { return now - t < kWindow; }));
    if (times.size() >= per_minute_) {
        return false;
    }
    times.push_back(now);
    // Splicing keeps the list ordered by newest counted attempt without invalidating the iterator
    // stored in the map. A refused attempt does not move the entry.
    tracked_.splice(tracked_.end(), tracked_, found->second);
    return true;
}

// Entries are ordered by their newest attempt, so the idle ones are all at the front.
void RateLimiter::ForgetIdle(TimePoint now)
{
    // Every kept entry holds at least one counted time, so back() always has an element.
    while (!tracked_.empty() && now - tracked_.front().times.back() >= kWindow) {
        index_.erase(tracked_.front().address);
        tracked_.pop_front();
    }
}

}  // namespace tavernix::records
