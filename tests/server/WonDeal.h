#pragma once

#include "model/MoveLog.h"

#include <optional>
#include <string>
#include <vector>

// Games won on deals the server under test really issued, for the tests that need a valid proof.
namespace tavernix::records::testing {

struct WonDeal {
    std::string ticket;
    std::vector<MoveEntry> moves;  // a win, its clock still to be set (Timed)
};

// Fetches tickets of `level` from the server (from the loopback address `from`) and solves their
// deals until one is won, within a bounded number of tickets; nothing when none is.
std::optional<WonDeal> FetchWonDeal(int port, int level, const std::string& from = "127.0.0.1");

// The moves' clock spread evenly up to `tenths` at the last move.
std::vector<MoveEntry> Timed(std::vector<MoveEntry> moves, int tenths);

// The game's submission of a record of `tenths` with its proof.
std::string ProvenTarget(int level, std::string_view name, int tenths, std::string_view ticket,
                         const std::vector<MoveEntry>& moves);

}  // namespace tavernix::records::testing
