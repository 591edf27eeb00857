#pragma once

#include "Stereo.h"

#include <vector>

namespace snd {

struct RoomSettings {
    double size = 0.75;     // 0..1, longer tail when larger
    double damping = 0.45;  // 0..1, darker tail when larger
};

// A Schroeder/Moorer room (parallel damped combs into series all-passes) on a
// mono send, with slightly different delays per side for width.
Stereo Reverberate(const std::vector<float>& send, const RoomSettings& room, double tail_seconds);

}  // namespace snd
