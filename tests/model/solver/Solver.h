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

struct WonDeal {
    std::uint64_t seed = 0;
    std::vector<MoveEntry> moves;  // every clock 0, as SolveDeal gives them
};

// The first `count` deals, from seed 1 up to seed 200, that the solver wins at `level` within
// `max_positions` each; fewer when there are not that many.
std::vector<WonDeal> FirstWonDeals(int level, std::size_t count, std::size_t max_positions);
