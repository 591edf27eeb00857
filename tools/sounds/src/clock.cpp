/*
 * Maps beat positions to seconds. Swing first bends time inside each beat, then positions past
 * ritFrom_ are stretched by a slowing tempo.
 */
#include "clock.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {
constexpr double kSlowing = 0.45;  // last beat lasts this much longer
}

Clock::Clock(double bpm, double swing, double ritardandoFrom, double ritardandoBeats)
    : secondsPerBeat_(60.0 / bpm), swing_(swing), ritFrom_(ritardandoFrom),
      ritBeats_(ritardandoBeats)
{
}

double Clock::seconds(double beat) const
{
    // Swing moves the half-beat point to swing_: with 0.62, beat 2.5 maps to 2.62 and the rest of
    // the beat is squeezed. Past ritFrom_, beat length grows linearly over ritBeats_ to 1.45 times
    // normal, which the x² term integrates, and stays at that length after.
    const double whole = std::floor(beat);
    const double f = beat - whole;
    const double swung =
        whole + (f < 0.5 ? f * 2.0 * swing_ : swing_ + (f - 0.5) * 2.0 * (1.0 - swing_));
    if (swung <= ritFrom_)
        return swung * secondsPerBeat_;
    const double x = std::min(swung - ritFrom_, ritBeats_);
    const double after = swung - ritFrom_ - x;
    return secondsPerBeat_ *
           (ritFrom_ + x + kSlowing * x * x / (2.0 * ritBeats_) + after * (1.0 + kSlowing));
}

}  // namespace snd
