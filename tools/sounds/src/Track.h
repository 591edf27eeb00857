#pragma once

#include "Harmony.h"
#include "Melody.h"
#include "Mixer.h"
#include "Patterns.h"

#include <cstdint>

namespace snd {

struct TrackStyle {
    std::uint64_t seed;
    int tonic;  // MIDI note of the tonic at the bottom of the tune's range
    Mode mode;
    double bpm;
    int beats_per_bar;
    double swing;               // 0.5 straight, ~0.62 swung
    const char* progression_a;  // eight bars ending home
    const char* progression_b;  // eight bars leading back
    Voice melody;
    Voice comp;
    Voice bass;
    Voice pad;
    bool has_pad;
    CompStyle comp_style;
    BassStyle bass_style;
    DrumStyle drums;
    float drum_gain;
    MelodyRange melody_range;
    double target_seconds;
    RoomSettings room;
    float wet;
};

// The whole piece, mastered: levelled, limited at -1 dBFS, faded at both ends.
Stereo RenderTrack(const TrackStyle& style);

}  // namespace snd
