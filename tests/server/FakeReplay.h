#pragma once

#include "core/TicketKey.h"
#include "model/Replay.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace tavernix::records::testing {

// Stands in for the table's rules where they are not the point: "win:<tenths>" is a won game
// ending at that clock, anything else a game the rules refuse. The real replay is tried by the
// model's tests and by the real server's.
inline ReplayResult FakeReplay(std::uint64_t, int, std::string_view moves)
{
    int tenths = 0;
    if (moves.starts_with("win:") &&
        std::from_chars(moves.data() + 4, moves.data() + moves.size(), tenths).ec == std::errc()) {
        return {{}, tenths};
    }
    return {"move 3: a face-down card", 0};
}

// A key of one byte repeated: distinct keys for distinct bytes.
inline TicketKey KeyOf(unsigned char fill)
{
    TicketKey key{};
    key.fill(fill);
    return key;
}

}  // namespace tavernix::records::testing
