#pragma once

#include "Stereo.h"

namespace snd {

double PeakOf(const Stereo& s);
double RmsOf(const Stereo& s);
void Scale(Stereo& s, double gain);
void RemoveDc(Stereo& s);
// Raised-cosine ramps at both ends, so nothing clicks.
void FadeEnds(Stereo& s, double in_seconds, double out_seconds);
void NormalizePeak(Stereo& s, double dbfs);
// Offline look-ahead limiter: gain rides down just before peaks above the ceiling.
void Limit(Stereo& s, double ceiling_dbfs);
// Cuts trailing near-silence (below -70 dBFS) but keeps `keep_seconds` after it.
void TrimTail(Stereo& s, double keep_seconds);

}  // namespace snd
