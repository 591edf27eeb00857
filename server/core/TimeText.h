#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavernix::records {

// Shortest text with at most 7 significant digits that reads back as the same float when one
// exists (else the 7-digit rounding); "." as decimal point, never an exponent, no trailing zeros.
std::string FormatTime(float seconds);

// A plain decimal: optional "-", digits, optionally "." and more digits. No exponent, no
// "inf"/"nan", no surrounding spaces.
std::optional<float> ParseTime(std::string_view text);

// The same plain decimal as a whole number of tenths of a second, exactly ("95.3" is 953,
// "95.30" too); nothing when it is not one (negative, "95.35", more than a day's worth of
// digits).
std::optional<int> TimeTenths(std::string_view text);

}  // namespace tavernix::records
