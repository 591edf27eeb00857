#pragma once

#include "model/MoveLog.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A won game for the deal of `seed` at `level` (1..3): the moves, as the table logs them, from
// the deal until all 52 cards are home. The search looks at no more than `max_positions`
// distinct positions and gives nothing when it found no win among them. Every entry's clock is
// 0; callers give them their own.
std::optional<std::vector<MoveEntry>> SolveDeal(std::uint64_t seed, int level,
                                                std::size_t max_positions);
