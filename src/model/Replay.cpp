/*
 * Checks a won game by dealing from the seed and level, then feeding each logged move to a fresh
 * Table through the same actions a player uses. After each move the table's own log must have
 * grown by exactly one entry equal to the logged one; otherwise the replay fails at that move. The
 * clock must never fall or pass a day, and the result carries the last move's clock.
 */
#include "model/Replay.h"

#include "model/MoveLog.h"
#include "model/Table.h"

#include <string>

namespace {

ReplayResult Failed(std::size_t index, std::string_view why)
{
    // Messages count moves from 1, so index 0 reads as move 1; a failure always reports clock 0.
    return {"move " + std::to_string(index + 1) + ": " + std::string(why), 0};
}

Outcome Apply(Table& table, const MoveEntry& move)
{
    switch (move.kind) {
    case MoveEntry::Kind::Turn: return table.Turn();
    case MoveEntry::Kind::Back: return table.TurnBack();
    case MoveEntry::Kind::Cards: return table.Move(move.from, move.count, move.to);
    }
    // Reached only for a kind outside the three enumerators; the empty Outcome logs nothing, so
    // the caller reports "refused".
    return {};
}

bool AllHome(const Table& table)
{
    return table.Pile_Count[3] == 13 && table.Pile_Count[4] == 13 && table.Pile_Count[5] == 13 &&
           table.Pile_Count[6] == 13;
}

}  // namespace

ReplayResult Replay(std::uint64_t seed, int level, std::string_view moves)
{
    if (level < 1 || level > 3)
        return {"no such level: " + std::to_string(level), 0};
    const std::optional<std::vector<MoveEntry>> log = DecodeMoves(moves);
    if (!log)
        return {"the move log is not readable", 0};

    Table table;
    table.Level = static_cast<std::int16_t>(level);
    table.Deal(seed);
    int clock = 0;
    for (std::size_t i = 0; i < log->size(); ++i) {
        const MoveEntry& move = (*log)[i];
        if (AllHome(table))
            return Failed(i, "a move after the win");
        if (move.tenths < clock)
            return Failed(i, "the clock goes back");
        if (move.tenths > kMaxTenths)
            return Failed(i, "the clock is past a day");
        clock = move.tenths;
        // Set before the move so the table stamps this entry with its own clock: 125 tenths
        // becomes 12.5 s, which ClockTenths rounds back to 125.
        table.Game_Time = static_cast<float>(move.tenths) / 10.0f;

        const Outcome done = Apply(table, move);
        // What the table itself logged must be the move as the log tells it.
        const auto& logged = table.Moves();
        // A refused move leaves the log at i entries; the table's own reason is used when it gave
        // one.
        if (logged.size() != i + 1)
            return Failed(i, done.refused.empty() ? "refused" : done.refused);
        if (logged.back() != move)
            return Failed(i, move.kind == MoveEntry::Kind::Turn
                                 ? "the stock turns " + std::to_string(logged.back().count) +
                                       ", not " + std::to_string(move.count)
                                 : std::string("not the move the table made"));
    }
    if (!AllHome(table))
        return {"the game is not won: not all 52 cards are home", clock};
    return {"", clock};
}
