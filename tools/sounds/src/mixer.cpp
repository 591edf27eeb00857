/*
 * Renders each note or drum hit at once and adds it into two buffers: a dry stereo mix with the
 * voice's gain and pan, and a mono reverb send scaled by the send level. finish runs the reverb on
 * the send and adds the dry mix. Velocity and timing take random variation from the shared rng_,
 * so the order of calls changes the result.
 */
#include "mixer.h"

#include <algorithm>

namespace snd {

std::size_t Mixer::frameAt(double beat, double delaySeconds)
{
    const double jitter = 0.004 * rng_.bipolar();
    // Up to 4 ms of random spread, clamped at zero, then a 50 ms offset for every event: a beat at
    // 1.000 s with -0.002 s of jitter lands at 1.048 s.
    return toFrames(std::max(0.0, clock_.seconds(beat) + delaySeconds + jitter) + 0.05);
}

void Mixer::note(const Voice& voice, double beat, double beats, int midi, double velocity,
                 double delaySeconds)
{
    // Measured through the clock, so swing and tempo shape the note's length as well as its start.
    const double gate = clock_.seconds(beat + beats) - clock_.seconds(beat);
    const double v = std::clamp(velocity * (1.0 + 0.05 * rng_.bipolar()), 0.05, 1.0);
    const auto sound = renderNote(voice.timbre, midi, gate, v, rng_);
    const std::size_t at = frameAt(beat, delaySeconds);
    mixInto(dry_, sound, at, voice.gain, voice.pan);
    mixInto(send_, sound, at, voice.gain * voice.reverb);
}

void Mixer::hit(Drum drum, double beat, double velocity, float gain, float pan, float reverb,
                double length)
{
    const double v = std::clamp(velocity * (1.0 + 0.08 * rng_.bipolar()), 0.05, 1.0);
    // Hits given no length ring for 0.4 s.
    const double seconds =
        length > 0.0 ? clock_.seconds(beat + length) - clock_.seconds(beat) : 0.4;
    const auto sound = renderDrum(drum, v, rng_, seconds);
    const std::size_t at = frameAt(beat, 0.0);
    mixInto(dry_, sound, at, gain, pan);
    mixInto(send_, sound, at, gain * reverb);
}

// The loop runs over the reverb output, scaling only the wet signal and adding dry frames where
// they exist.
Stereo Mixer::finish(const RoomSettings& room, double tailSeconds, float wet) const
{
    Stereo out = reverberate(send_, room, tailSeconds);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.left[i] *= wet;
        out.right[i] *= wet;
        if (i < dry_.frames()) {
            out.left[i] += dry_.left[i];
            out.right[i] += dry_.right[i];
        }
    }
    return out;
}

}  // namespace snd
