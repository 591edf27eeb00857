#pragma once

#include <cstdint>

// A real stored into a 16-bit integer: nearest integer, halves to the even neighbour,
// saturated to the 16-bit range.
std::int16_t CInt(double value);

// The whole part of a real: truncation towards zero.
double Fix(double value);

// 1 + whole part of r * n for a random r in [0, 1), computed in double so that the largest
// r below 1 still gives n: an index 1..n.
int RandomIndex(float r, int n);

// A choice 0..n-1 from a random r meant to be in [0, 1): the whole part of r * n, with any r
// below 0 (or not a number) taken as 0 and any r of 1 or more as the last choice.
int RandomChoice(float r, int n);
