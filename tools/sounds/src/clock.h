#pragma once

namespace snd {

// Beats to seconds: swung off-beat eighths and a slowing-down at the very end.
class Clock {
public:
    Clock(double bpm, double swing, double ritardandoFrom, double ritardandoBeats);
    double seconds(double beat) const;

private:
    double secondsPerBeat_;
    double swing_;
    double ritFrom_;
    double ritBeats_;
};

}  // namespace snd
