#pragma once

#include "track.h"

#include <vector>

namespace snd {

// The game's eleven background pieces, in play order.
const std::vector<TrackStyle>& musicTracks();

}  // namespace snd
