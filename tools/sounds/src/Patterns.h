#pragma once

#include "Harmony.h"
#include "Mixer.h"

#include <vector>

namespace snd {

enum class CompStyle { Arpeggio, Waltz, Stabs, Sustain, Strum, Bossa };
enum class BassStyle { RootFifth, Walking, Bossa, Waltz };
enum class DrumStyle { Shaker, Brushes, Tavern, Bossa, SoftKit, Waltz };

struct BarContext {
    double beat;  // where the bar starts
    int beats_per_bar;
    const Bar& chords;
    const Chord& next;  // first chord of the following bar
    int tonic;          // any MIDI note of the tonic
    int index;          // bar number in the piece
};

// Accompaniment for one bar. The comp keeps its last voicing for smooth voice leading.
void PlayComp(Mixer& mixer, const Voice& voice, CompStyle style, const BarContext& bar,
              std::vector<int>& voicing, Rng& rng);
void PlayPad(Mixer& mixer, const Voice& voice, const BarContext& bar, std::vector<int>& voicing);
void PlayBass(Mixer& mixer, const Voice& voice, BassStyle style, const BarContext& bar, Rng& rng);
// intensity 0 (barely there) .. 2 (full groove)
void PlayDrums(Mixer& mixer, DrumStyle style, const BarContext& bar, int intensity, float gain,
               Rng& rng);

int BassNote(int tonic, int semitones_above_tonic);

}  // namespace snd
