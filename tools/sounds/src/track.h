#pragma once

#include "harmony.h"
#include "melody.h"
#include "mixer.h"
#include "patterns.h"

#include <cstdint>

namespace snd {

struct TrackStyle {
    std::uint64_t seed;
    int tonic;  // MIDI note of the tonic at the bottom of the tune's range
    Mode mode;
    double bpm;
    int beatsPerBar;
    double swing;              // 0.5 straight, ~0.62 swung
    const char* progressionA;  // eight bars ending home
    const char* progressionB;  // eight bars leading back
    Voice melody;
    Voice comp;
    Voice bass;
    Voice pad;
    bool hasPad;
    CompStyle compStyle;
    BassStyle bassStyle;
    DrumStyle drums;
    float drumGain;
    MelodyRange melodyRange;
    double targetSeconds;
    RoomSettings room;
    float wet;
};

// The whole piece, mastered: levelled, limited at -1 dBFS, faded at both ends.
Stereo renderTrack(const TrackStyle& style);

}  // namespace snd
