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
        Turn,   // cards turned from the stock onto the waste
        Back,   // the waste turned back into the empty stock
        Cards,  // `count` cards from pile `from` onto pile `to`
    };
    Kind kind = Kind::Turn;
    int from = 0;    // Cards: 2 (waste) or 7..13
    int count = 0;   // Cards: 1..13
    int to = 0;      // Cards: 3..13
    int tenths = 0;  // the game clock, in tenths of a second

    bool operator==(const MoveEntry&) const = default;
};

// Far above any real game; a longer log is not one.
inline constexpr std::size_t kMaxMoves = 4000;

// URL-safe text (A-Z a-z 0-9 - _ only): a won game of 150 to 300 moves takes about 1 KB.
std::string EncodeMoves(std::span<const MoveEntry> moves);
// The entries of a text EncodeMoves wrote; nothing for any other text.
std::optional<std::vector<MoveEntry>> DecodeMoves(std::string_view text);
