#include "BenchServices.h"
#include "ProcessRun.h"
#include "TableLayout.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>
#include <benchmark/benchmark.h>

// The cost of one pointer move carrying a 12-card run (with the whole-window repaint the
// game asks for) against that repaint alone, and the peak memory of the running game
// against a bare Qt window app.

namespace {

// A shown game with a King-to-Two run of 12 in column 7, picked up by a real press.
struct Carrying {
    QuietServices services;
    std::unique_ptr<Form1> form = services.MakeForm();
    QPoint grip;

    bool Start()
    {
        form->Form_Load();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        Layout layout;
        layout.columns[6] = {2, {113, 412, 111, 410, 109, 408, 107, 406, 105, 404, 103, 402}};
        for (std::size_t k = 0; k < 6; ++k)
            layout.columns[k].down = static_cast<int>(k);
        if (!LayOutTable(*form, layout))
            return false;
        form->ShowOutcome(form->TakeOutcome());
        grip = form->PicCard(13).mapTo(form.get(), QPoint(10, 5));
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, grip);
        return form->Drag_Count == 12;
    }
    // Every pixel of the window painted again. Form1::repaint() alone would paint only what
    // is dirty (the menu bar, not the board), which is no fair measure of a whole repaint.
    void RepaintWholeWindow()
    {
        form->menuBar()->repaint();
        form->board->repaint();
    }
    // Pointer moves alternate between two points 40 px apart, inside the window.
    void Move(int i)
    {
        QTest::mouseMove(form->windowHandle(), grip - QPoint(200 + 40 * (i & 1), 0));
    }
};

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
    QElapsedTimer clock;
    qint64 move_ns = 0;
    qint64 repaint_ns = 0;
    int i = 0;
    for (auto _ : state) {
        clock.start();
        carrying.Move(i++);
        move_ns += clock.nsecsElapsed();
        clock.start();
        carrying.RepaintWholeWindow();
        repaint_ns += clock.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["move_us"] = static_cast<double>(move_ns) / n / 1000.0;
    state.counters["repaint_us"] = static_cast<double>(repaint_ns) / n / 1000.0;
    state.counters["ratio"] = static_cast<double>(move_ns) / static_cast<double>(repaint_ns);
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
