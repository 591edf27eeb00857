#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One change of the board made by the player or by the game, with the game clock at that
// moment. The game sends the log of a won game with its record; the records server replays it.
struct MoveEntry {
    enum class Kind : std::uint8_t {
        Turn,   // `count` cards (1..3) turned from the stock onto the waste
        Back,   // the whole waste turned back into the empty stock; from, count and to are 0
        Cards,  // `count` cards from pile `from` onto pile `to`
    };
    Kind kind = Kind::Turn;
    int from = 0;    // Cards: 2 (waste) or 7..13; else 0
    int count = 0;   // Turn: 1..3; Cards: 1..13; Back: 0
    int to = 0;      // Cards: 3..13; else 0
    int tenths = 0;  // the game clock, in tenths of a second

    bool operator==(const MoveEntry&) const = default;
};

// Far above any real game; a longer log is not one.
inline constexpr std::size_t kMaxMoves = 4000;
// A day of play; no clock in a log goes past it.
inline constexpr int kMaxTenths = 24 * 60 * 60 * 10;

// URL-safe text (A-Z a-z 0-9 - _ only): a won game of 150 to 300 moves takes about 1 KB.
// The clock may only stay or go forward from 0 up to kMaxTenths; a log that breaks that, or
// has an entry outside the ranges above, is written as text that DecodeMoves refuses.
std::string EncodeMoves(std::span<const MoveEntry> moves);
// The entries of a text EncodeMoves wrote; nothing for any other text, and nothing for more
// than kMaxMoves entries. Each accepted text has one reading, and encodes back to itself.
std::optional<std::vector<MoveEntry>> DecodeMoves(std::string_view text);
