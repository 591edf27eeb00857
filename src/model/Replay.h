#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A game played again from its deal and its move log, by the table's own rules.
struct ReplayResult {
    std::string error;  // one line; empty when every move was legal and all 52 cards went home
    int tenths = 0;     // the clock of the last move

    bool ok() const { return error.empty(); }
};

// Deals from `seed` at `level` (1..3) and applies the moves of `moves` (EncodeMoves text) in
// order; any move the rules refuse, a clock that goes back, or a move after the win fails it.
ReplayResult Replay(std::uint64_t seed, int level, std::string_view moves);
