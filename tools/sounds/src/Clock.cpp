/*
 * Maps beat positions to seconds. A swing warp is applied inside each beat, and a ritardando
 * stretches time after a given beat.
 */
#include "Clock.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {
constexpr double kSlowing = 0.45;  // last beat lasts this much longer
}

Clock::Clock(double bpm, double swing, double ritardando_from, double ritardando_beats)
    : seconds_per_beat_(60.0 / bpm), swing_(swing), rit_from_(ritardando_from),
      rit_beats_(ritardando_beats)
{
}

double Clock::Seconds(double beat) const
{
    const double whole = std::floor(beat);
    const double f = beat - whole;
    // With swing 0.6, beat 0.5 moves to 0.6 and beat 0.75 moves to 0.8, while whole beats stay
    // where they are.
    const double swung =
        whole + (f < 0.5 ? f * 2.0 * swing_ : swing_ + (f - 0.5) * 2.0 * (1.0 - swing_));
    if (swung <= rit_from_)
        return swung * seconds_per_beat_;
    // The extra time grows as kSlowing·x²/(2·rit_beats), so the tempo slows linearly; once past
    // rit_beats, every beat lasts 1.45 beats.
    const double x = std::min(swung - rit_from_, rit_beats_);
    const double after = swung - rit_from_ - x;
    return seconds_per_beat_ *
           (rit_from_ + x + kSlowing * x * x / (2.0 * rit_beats_) + after * (1.0 + kSlowing));
}

}  // namespace snd
