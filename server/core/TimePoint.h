#pragma once

#include <chrono>
#include <cstdint>

namespace tavernix::records {

// Arrival times of requests; passed in, so rules that depend on time can be tried without waiting.
using TimePoint = std::chrono::steady_clock::time_point;

// The wall-clock time of `at`, in milliseconds since 1970: what deal tickets are stamped and
// timed with, as they outlive a restart of the server.
inline std::int64_t WallMillis(TimePoint at)
{
    using namespace std::chrono;
    const auto wall =
        system_clock::now() - duration_cast<system_clock::duration>(steady_clock::now() - at);
    return duration_cast<milliseconds>(wall.time_since_epoch()).count();
}

}  // namespace tavernix::records
