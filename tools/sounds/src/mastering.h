#pragma once

#include "stereo.h"

namespace snd {

double peakOf(const Stereo& s);
double rmsOf(const Stereo& s);
void scale(Stereo& s, double gain);
void removeDc(Stereo& s);
// Raised-cosine ramps at both ends, so nothing clicks.
void fadeEnds(Stereo& s, double inSeconds, double outSeconds);
void normalizePeak(Stereo& s, double dbfs);
// Offline look-ahead limiter: gain rides down just before peaks above the ceiling.
void limit(Stereo& s, double ceilingDbfs);
// Cuts trailing near-silence (below -70 dBFS) but keeps `keepSeconds` after it.
void trimTail(Stereo& s, double keepSeconds);

}  // namespace snd
