#pragma once

#include <cstdint>

// A real stored into a 16-bit integer: nearest integer, halves to the even neighbour,
// saturated to the 16-bit range.
std::int16_t CInt(double value);

// The whole part of a real: truncation towards zero.
double Fix(double value);
