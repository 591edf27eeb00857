#pragma once

#include "harmony.h"
#include "rng.h"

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
    MelodyWriter(Rng& rng, Mode mode, int tonic, int beatsPerBar, MelodyRange range);

    std::vector<Note> section(const Progression& bars, bool endOnTonic);
    // The same tune with a few passing notes added, for a repeat.
    std::vector<Note> ornament(const std::vector<Note>& tune, const Progression& bars);

private:
    struct Slot {
        double beat;
        double beats;
        bool rest;
    };
    std::vector<Slot> rhythm(int bar, const std::vector<int>& eighths) const;
    std::vector<int> pickCell(bool cadence);
    int midiOf(int degree) const;
    const Chord& chordAt(const Progression& bars, double beat) const;
    bool clashes(const Chord& chord, int midi) const;
    int snapToChord(const Chord& chord, int degree) const;
    int walk(int degree);
    int clampDegree(int degree) const;
    void writePhrase(const Progression& bars, int firstBar,
                     const std::vector<std::vector<int>>& cells, std::vector<Note>& out,
                     int& degree, bool finalTonic, bool finalRest);

    Rng& rng_;
    const std::vector<int>& scale_;
    int tonic_;
    int beatsPerBar_;
    int lowDegree_;
    int highDegree_;
    int lastStep_ = 0;
};

// A second voice a third to a sixth under the tune, on chord tones.
std::vector<Note> harmonyUnder(const std::vector<Note>& tune, const Progression& bars, int tonic,
                               int beatsPerBar);

}  // namespace snd
