#pragma once

#include "Rng.h"

#include <vector>

namespace snd {

enum class Drum {
    Kick,      // soft felt kick
    BrushTap,  // brush on a snare
    Swish,     // brush swept across the head
    Hat,       // closed hi-hat
    Shaker,
    Rim,  // side stick
    Tambourine,
    FrameDrum,  // low hand drum
    Clave,
};

// One hit, mono, peak roughly `velocity`. `length` only matters for a swish.
std::vector<float> RenderDrum(Drum drum, double velocity, Rng& rng, double length = 0.4);

}  // namespace snd
