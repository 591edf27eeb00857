#include "Carrying.h"

#include <benchmark/benchmark.h>

// A pointer move carrying a 12-card run on a zoomed board against a whole repaint of the
// window at that size: the argument is the zoom (1 the board's own size, 2 twice as large).

namespace {

void BenchZoomedDragMoveOverRepaint(benchmark::State& state)
{
    const auto zoom = static_cast<int>(state.range(0));
    Carrying carrying;
    if (!carrying.Start(QSize(798, 552) * zoom)) {
        state.SkipWithError("no run picked up");
        return;
    }
    MeasureMoveOverRepaint(state, carrying);
}
BENCHMARK(BenchZoomedDragMoveOverRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
