#pragma once

#include "clock.h"
#include "drums.h"
#include "instruments.h"
#include "reverb.h"
#include "stereo.h"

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

    void note(const Voice& voice, double beat, double beats, int midi, double velocity,
              double delaySeconds = 0.0);
    void hit(Drum drum, double beat, double velocity, float gain, float pan, float reverb,
             double length = 0.0);
    Stereo finish(const RoomSettings& room, double tailSeconds, float wet) const;

private:
    std::size_t frameAt(double beat, double delaySeconds);

    const Clock& clock_;
    Rng& rng_;
    Stereo dry_;
    std::vector<float> send_;
};

}  // namespace snd
