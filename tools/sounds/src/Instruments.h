#pragma once

#include "Rng.h"

#include <vector>

namespace snd {

enum class Timbre {
    Nylon,  // plucked nylon guitar
    Harp,
    Lute,    // bright, short plucked string
    Bass,    // upright bass
    EPiano,  // FM tine piano
    Piano,   // soft additive piano
    Vibes,
    Marimba,
    Celesta,  // FM bell
    Flute,
    Clarinet,
    Accordion,
    Organ,
    Strings,  // slow pad
    Brass,
};

// One note, mono, peak roughly `velocity`. `gate` is how long the key is held;
// the result also holds the release tail.
std::vector<float> RenderNote(Timbre timbre, double midi, double gate, double velocity, Rng& rng);

}  // namespace snd
