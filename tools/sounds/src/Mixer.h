#pragma once

#include "Clock.h"
#include "Drums.h"
#include "Instruments.h"
#include "Reverb.h"
#include "Stereo.h"

namespace snd {

struct Voice {
    Timbre timbre;
    float gain;
    float pan;
    float reverb;  // send level
};

// Places notes and hits on the beat grid with a little human looseness.
class Mixer {
public:
    Mixer(const Clock& clock, Rng& rng) : clock_(clock), rng_(rng) {}

    void PlayNote(const Voice& voice, double beat, double beats, int midi, double velocity,
                  double delay_seconds = 0.0);
    void PlayHit(Drum drum, double beat, double velocity, float gain, float pan, float reverb,
                 double length = 0.0);
    Stereo Finish(const RoomSettings& room, double tail_seconds, float wet) const;

private:
    std::size_t FrameAt(double beat, double delay_seconds);

    const Clock& clock_;
    Rng& rng_;
    Stereo dry_;
    std::vector<float> send_;
};

}  // namespace snd
