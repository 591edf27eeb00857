/*
 * Keeps recent answers in a list ordered by when each was remembered, with a hash map from the
 * joined client-and-record key to its node. Every Find and Remember first drops entries a minute
 * old or older from the front, so a stale answer is never returned.
 */
#include "core/RecentAnswers.h"

#include <algorithm>
#include <chrono>

namespace tavernix::records {
namespace {

constexpr auto kKept = std::chrono::minutes(1);

// Addresses never hold a NUL, so the pair cannot be confused with another.
std::string KeyOf(std::string_view client, std::string_view record)
{
    // For example, client "a" and record "bc" give the four bytes a, NUL, b, c.
    std::string key;
    key.reserve(client.size() + 1 + record.size());
    key += client;
    key += '\0';
    key += record;
    return key;
}

}  // namespace

RecentAnswers::RecentAnswers(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1))
{
}

const SubmitOutcome* RecentAnswers::Find(std::string_view client, std::string_view record,
                                         TimePoint now)
{
    ForgetOld(now);
    const auto found = index_.find(KeyOf(client, record));
    // The pointer refers into the list node and lasts only until a later call forgets or evicts
    // that entry.
    return found == index_.end() ? nullptr : &found->second->outcome;
}

void RecentAnswers::Remember(std::string_view client, std::string_view record,
                             SubmitOutcome outcome, TimePoint now)
{
    ForgetOld(now);
    std::string key = KeyOf(client, record);
    if (index_.contains(key)) {
        return;  // the first answer stands
    }
    if (entries_.size() >= capacity_) {
        index_.erase(entries_.front().key);
        entries_.pop_front();
    }
    entries_.push_back(Entry{std::move(key), std::move(outcome), now});
    // As in the list, the map's key views the entry's own string, so the map entry must go before
    // the node is popped.
    index_.emplace(entries_.back().key, std::prev(entries_.end()));
}

void RecentAnswers::ForgetOld(TimePoint now)
{
    while (!entries_.empty() && now - entries_.front().at >= kKept) {
        index_.erase(entries_.front().key);
        entries_.pop_front();
    }
}

}  // namespace tavernix::records
