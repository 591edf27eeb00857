#pragma once

#include <string_view>
#include <vector>

namespace snd {

enum class Mode { Major, Minor };

struct Chord {
    int root = 0;                // semitones above the key's tonic
    std::vector<int> intervals;  // above the root, ascending
    bool Contains(int semitones_above_tonic) const;
};

// One bar holds one or more chords sharing it equally.
using Bar = std::vector<Chord>;
using Progression = std::vector<Bar>;

// Roman numerals relative to the tonic, bars split by spaces, chords inside a
// bar by commas: "IM7 vi7 ii7,V7 I". Upper case is major, lower case minor;
// suffixes 7, M7, 6, h7 (half-diminished), o, s4, s7 (7sus4); a leading b or #
// shifts the root.
Progression ParseProgression(std::string_view text);

const std::vector<int>& ScaleOf(Mode mode);

// Close voicing within [low, high] that moves least from `previous`.
std::vector<int> VoiceChord(const Chord& chord, int tonic, const std::vector<int>& previous,
                            int low, int high);

}  // namespace snd
