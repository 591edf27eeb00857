#pragma once

#include "Track.h"

#include <vector>

namespace snd {

// The game's eleven background pieces, in play order.
const std::vector<TrackStyle>& MusicTracks();

}  // namespace snd
