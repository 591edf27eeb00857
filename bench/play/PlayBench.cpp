#include "Carrying.h"
#include "ProcessRun.h"

#include <benchmark/benchmark.h>

// The cost of one pointer move carrying a 12-card run (with the whole-window repaint the
// game asks for) against that repaint alone, and the peak memory of the running game
// against a bare Qt window app.

namespace {

void BenchDragMoveRun12(benchmark::State& state)
{
    Carrying carrying;
    if (!carrying.Start()) {
        state.SkipWithError("no run picked up");
        return;
    }
    int i = 0;
    for (auto _ : state)
        carrying.Move(i++);
}
BENCHMARK(BenchDragMoveRun12)->Unit(benchmark::kMicrosecond);

void BenchRepaintAlone(benchmark::State& state)
{
    Carrying carrying;
    if (!carrying.Start()) {
        state.SkipWithError("no run picked up");
        return;
    }
    carrying.Move(0);
    for (auto _ : state)
        carrying.RepaintWholeWindow();
}
BENCHMARK(BenchRepaintAlone)->Unit(benchmark::kMicrosecond);

// Both in one run, interleaved, so the ratio is not skewed by the machine's load.
void BenchDragMoveOverRepaint(benchmark::State& state)
{
    Carrying carrying;
    if (!carrying.Start()) {
        state.SkipWithError("no run picked up");
        return;
    }
    MeasureMoveOverRepaint(state, carrying);
}
BENCHMARK(BenchDragMoveOverRepaint)->Unit(benchmark::kMicrosecond);

// Peak resident memory of whole processes: the game (started, the stock played twice
// through, every column top dragged) against the bare window app.
void BenchPeakMemory(benchmark::State& state)
{
    ProcessResult game;
    ProcessResult bare;
    for (auto _ : state) {
        game = RunProbe(QString::fromUtf8(TAVERNIX_GAME_PROBE_PATH), {QStringLiteral("--play")});
        bare = RunProbe(QString::fromUtf8(TAVERNIX_BARE_PROBE_PATH));
        if (game.values.isEmpty() || bare.values.isEmpty()) {
            state.SkipWithError("probe failed");
            return;
        }
    }
    const double game_kb = static_cast<double>(game.values.value("peak_kb"));
    const double bare_kb = static_cast<double>(bare.values.value("peak_kb"));
    const double pictures_kb = static_cast<double>(game.values.value("pictures_kb"));
    state.counters["game_kb"] = game_kb;
    state.counters["bare_kb"] = bare_kb;
    state.counters["pictures_kb"] = pictures_kb;
    // The target: game <= 1.5 x bare + pictures.
    state.counters["budget_kb"] = 1.5 * bare_kb + pictures_kb;
    state.counters["game_over_bare"] = game_kb / bare_kb;
}
BENCHMARK(BenchPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
