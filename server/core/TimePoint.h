#pragma once

#include <chrono>

namespace tavernix::records {

// Arrival times of requests; passed in, so rules that depend on time can be tried without waiting.
using TimePoint = std::chrono::steady_clock::time_point;

}  // namespace tavernix::records
