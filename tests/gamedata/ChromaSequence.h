#pragma once

#include <array>
#include <vector>

// How the pitch classes move through a piece: one mean-free 12-value profile
// per window, concatenated and scaled to unit length. Different tunes over
// different progressions point in clearly different directions; a copy of a
// track points the same way.
std::vector<double> ChromaSequence(const std::vector<float>& mono, int rate, double window_seconds,
                                   int windows);

double Cosine(const std::vector<double>& a, const std::vector<double>& b);
