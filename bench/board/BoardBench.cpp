#include "BenchServices.h"
#include "ProcessRun.h"

#include <QMainWindow>
#include <QPixmapCache>
#include <QTest>
#include <benchmark/benchmark.h>

// Start-up to the main window shown, and one deal, against a bare Qt window built the
// same way: in process (the window alone, its pictures decoded afresh each time) and as
// whole processes from launch to the window exposed (libraries, QApplication, audio device
// and pictures included).

namespace {

void BenchStartUpGameInProcess(benchmark::State& state)
{
    QuietServices services;
    for (auto _ : state) {
        auto form = services.MakeForm();
        form->Form_Load();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            state.SkipWithError("window not exposed");
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        QPixmapCache::clear();  // every start decodes its pictures afresh
        state.ResumeTiming();
    }
}
BENCHMARK(BenchStartUpGameInProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BenchStartUpBareWindowInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        auto* board = new QWidget(window.get());
        board->setFixedSize(798, 552);
        QPalette palette = board->palette();
        palette.setColor(QPalette::Window, QColor(0, 128, 0));
        board->setPalette(palette);
        board->setAutoFillBackground(true);
        window->setCentralWidget(board);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("window not exposed");
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BenchStartUpBareWindowInProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RunProcess(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        const ProcessResult run = RunProbe(QString::fromUtf8(program));
        if (run.values.isEmpty()) {
            state.SkipWithError("probe failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(run.values.value("shown_us")) / 1e6);
    }
}

void BenchStartUpGameProcess(benchmark::State& state)
{
    RunProcess(state, TAVERNIX_GAME_PROBE_PATH);
}
BENCHMARK(BenchStartUpGameProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BenchStartUpBareWindowProcess(benchmark::State& state)
{
    RunProcess(state, TAVERNIX_BARE_PROBE_PATH);
}
BENCHMARK(BenchStartUpBareWindowProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// One deal of a shown window (the name box is asked on the first deal only).
void BenchDeal(benchmark::State& state)
{
    QuietServices services;
    auto form = services.MakeForm();
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        state.SkipWithError("window not exposed");
    for (auto _ : state)
        form->New_Game();
    QCoreApplication::processEvents();
}
BENCHMARK(BenchDeal)->Unit(benchmark::kMicrosecond);

}  // namespace
