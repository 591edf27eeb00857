#pragma once

#include "core/SubmitOutcome.h"
#include "core/TimePoint.h"

namespace tavernix::records {

// What many of the server's tests start from: the zero of their own clock, and the answer to a
// record that was stored.
inline const TimePoint kT0{};
inline const SubmitOutcome kStored{SubmitStatus::Accepted, "stored"};

}  // namespace tavernix::records
