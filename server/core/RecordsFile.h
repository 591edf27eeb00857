#pragma once

#include "core/HotTen.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavernix::records {

inline constexpr std::string_view kSeparator = ">*<";
// A free place: any finished game beats its time, and the records window shows it as free.
inline constexpr std::string_view kFreePlaceNameUtf8 = "вільне місце";
inline constexpr float kFreePlaceTime = 999999;

// The records_N.dat bytes: ">*<" name ">*<" time ">*<" ... for ten places, free ones filled in.
std::string RenderRecordsFile(const std::vector<Place>& places);

}  // namespace tavernix::records
