#include "Solver.h"
#include "model/MoveLog.h"
#include "model/Replay.h"
#include "model/Table.h"

#include <benchmark/benchmark.h>

// What the records server pays for each submitted game: reading its log and replaying it from
// its deal by the table's rules. The games are real wins found by the solver.

namespace {

struct Game {
    std::uint64_t seed;
    std::string log;
};

// Won games of the first seeds the solver wins at `level`, a move every 2.3 s.
std::vector<Game> WonGames(int level)
{
    std::vector<Game> games;
    for (WonDeal& deal : FirstWonDeals(level, 16, 20000)) {
        for (std::size_t i = 0; i < deal.moves.size(); ++i)
            deal.moves[i].tenths = 23 * static_cast<int>(i + 1);
        games.push_back({deal.seed, EncodeMoves(deal.moves)});
    }
    return games;
}

void ReplayWonGame(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::vector<Game> games = WonGames(level);
    if (games.empty()) {
        state.SkipWithError("no won game found");
        return;
    }
    std::size_t bytes = 0;
    for (const Game& game : games)
        bytes += game.log.size();
    std::size_t i = 0;
    for (auto _ : state) {
        const Game& game = games[i++ % games.size()];
        const ReplayResult result = Replay(game.seed, level, game.log);
        if (!result.ok()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["log_bytes"] = static_cast<double>(bytes) / static_cast<double>(games.size());
}
BENCHMARK(ReplayWonGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The most a log can make the server do: kMaxMoves legal moves (the stock turned through and
// back again and again), refused only at the end, as no win.
void ReplayLongestLog(benchmark::State& state)
{
    std::vector<MoveEntry> moves;
    while (moves.size() < kMaxMoves) {
        for (int i = 0; i < 24 && moves.size() < kMaxMoves; ++i)
            moves.push_back({MoveEntry::Kind::Turn, 0, 1, 0, 0});
        if (moves.size() < kMaxMoves)
            moves.push_back({MoveEntry::Kind::Back, 0, 0, 0, 0});
    }
    const std::string log = EncodeMoves(moves);
    for (auto _ : state) {
        const ReplayResult result = Replay(1, 1, log);
        if (result.ok() || result.error.rfind("the game is not won", 0) != 0) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["log_bytes"] = static_cast<double>(log.size());
}
BENCHMARK(ReplayLongestLog)->Unit(benchmark::kMicrosecond);

// The parts: the deal alone and the log's reading alone.
void DealFromSeed(benchmark::State& state)
{
    Table table;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Deal(seed++));
    }
}
BENCHMARK(DealFromSeed)->Unit(benchmark::kMicrosecond);

void DecodeWonGame(benchmark::State& state)
{
    const std::vector<Game> games = WonGames(1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeMoves(games[i++ % games.size()].log));
    }
}
BENCHMARK(DecodeWonGame)->Unit(benchmark::kMicrosecond);

}  // namespace
