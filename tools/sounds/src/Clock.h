#pragma once

namespace snd {

// Beats to seconds: swung off-beat eighths and a slowing-down at the very end.
class Clock {
public:
    Clock(double bpm, double swing, double ritardando_from, double ritardando_beats);
    double Seconds(double beat) const;

private:
    double seconds_per_beat_;
    double swing_;
    double rit_from_;
    double rit_beats_;
};

}  // namespace snd
