#pragma once

#include "Stereo.h"

#include <string>
#include <vector>

namespace snd {

struct Effect {
    std::string name;  // file name without .wav
    bool mono;
    Stereo sound;
};

// The game's four effects, mastered: peak at -1 dBFS, no DC, ramped ends.
std::vector<Effect> MakeEffects();

}  // namespace snd
