#pragma once

#include "Harmony.h"
#include "Rng.h"

#include <vector>

namespace snd {

struct Note {
    double beat;   // from the start of the section
    double beats;  // length
    int midi;
    double velocity;
};

struct MelodyRange {
    int low;
    int high;
};

// Writes melodies in eight-bar sections: a four-bar question whose opening
// the four-bar answer repeats before it comes home.
class MelodyWriter {
public:
    MelodyWriter(Rng& rng, Mode mode, int tonic, int beats_per_bar, MelodyRange range);

    std::vector<Note> Section(const Progression& bars, bool end_on_tonic);
    // The same tune with a few passing notes added, for a repeat.
    std::vector<Note> Ornament(const std::vector<Note>& tune, const Progression& bars);

private:
    struct Slot {
        double beat;
        double beats;
        bool rest;
    };
    std::vector<Slot> Rhythm(int bar, const std::vector<int>& eighths) const;
    std::vector<int> PickCell(bool cadence);
    int MidiOf(int degree) const;
    const Chord& ChordAt(const Progression& bars, double beat) const;
    bool Clashes(const Chord& chord, int midi) const;
    int SnapToChord(const Chord& chord, int degree) const;
    int Walk(int degree);
    int ClampDegree(int degree) const;
    void WritePhrase(const Progression& bars, int first_bar,
                     const std::vector<std::vector<int>>& cells, std::vector<Note>& out,
                     int& degree, bool final_tonic, bool final_rest);

    Rng& rng_;
    const std::vector<int>& scale_;
    int tonic_;
    int beats_per_bar_;
    int low_degree_;
    int high_degree_;
    int last_step_ = 0;
};

// A second voice a third to a sixth under the tune, on chord tones.
std::vector<Note> HarmonyUnder(const std::vector<Note>& tune, const Progression& bars, int tonic,
                               int beats_per_bar);

}  // namespace snd
