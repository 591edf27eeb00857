#pragma once

#include "core/SubmitOutcome.h"
#include "core/TimePoint.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavernix::records {

// The answers given to submissions of the last minute, by client address and record, so that a
// client's retry is answered as the first attempt was instead of counting twice. Holds at most
// `capacity` answers, forgetting the oldest first. Not thread-safe: callers serialise.
class RecentAnswers {
public:
    explicit RecentAnswers(std::size_t capacity);

    // The answer this client got for this record within the last minute, if any.
    const SubmitOutcome* Find(std::string_view client, std::string_view record, TimePoint now);

    // `now` never goes back between calls.
    void Remember(std::string_view client, std::string_view record, SubmitOutcome outcome,
                  TimePoint now);

private:
    struct Entry {
        std::string key;
        SubmitOutcome outcome;
        TimePoint at;
    };

    void ForgetOld(TimePoint now);

    std::size_t capacity_;
    std::list<Entry> entries_;  // oldest first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace tavernix::records
