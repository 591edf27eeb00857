/*
 * Places rendered notes and drum hits on one timeline: each event is rendered, given a start frame
 * from the clock with slight random timing, and mixed both into the panned dry bus and into the
 * reverb send scaled by its reverb amount. Finish runs the send through the reverb, scales it by
 * wet and adds the dry bus on top.
 */
#include "Mixer.h"

#include <algorithm>

namespace snd {

std::size_t Mixer::FrameAt(double beat, double delay_seconds)
{
    const double jitter = 0.004 * rng_.Bipolar();
    // Up to ±4 ms of random timing; every event is delayed by 50 ms, and the max with 0 keeps
    // jitter or a negative delay from landing before the start.
    return ToFrames(std::max(0.0, clock_.Seconds(beat) + delay_seconds + jitter) + 0.05);
}

void Mixer::PlayNote(const Voice& voice, double beat, double beats, int midi, double velocity,
                     double delay_seconds)
{
    // The gate is the clock time between the note's start and end beats, so it follows the clock
    // rather than a fixed beat length.
    const double gate = clock_.Seconds(beat + beats) - clock_.Seconds(beat);
    const double v = std::clamp(velocity * (1.0 + 0.05 * rng_.Bipolar()), 0.05, 1.0);
    const auto sound = RenderNote(voice.timbre, midi, gate, v, rng_);
    const std::size_t at = FrameAt(beat, delay_seconds);
    MixInto(dry_, sound, at, voice.gain, voice.pan);
    MixInto(send_, sound, at, voice.gain * voice.reverb);
}

void Mixer::PlayHit(Drum drum, double beat, double velocity, float gain, float pan, float reverb,
                    double length)
{
    const double v = std::clamp(velocity * (1.0 + 0.08 * rng_.Bipolar()), 0.05, 1.0);
    // A length of zero or less gives the hit a fixed 0.4 s.
    const double seconds =
        length > 0.0 ? clock_.Seconds(beat + length) - clock_.Seconds(beat) : 0.4;
    const auto sound = RenderDrum(drum, v, rng_, seconds);
    const std::size_t at = FrameAt(beat, 0.0);
    MixInto(dry_, sound, at, gain, pan);
    MixInto(send_, sound, at, gain * reverb);
}

Stereo Mixer::Finish(const RoomSettings& room, double tail_seconds, float wet) const
{
    Stereo out = Reverberate(send_, room, tail_seconds);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] *= wet;
        out.right[i] *= wet;
        if (i < dry_.Frames()) {
            out.left[i] += dry_.left[i];
            out.right[i] += dry_.right[i];
        }
    }
    return out;
}

}  // namespace snd
