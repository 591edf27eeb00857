#include "BenchServices.h"
#include "ProcessRun.h"

#include <QMainWindow>
#include <QPixmapCache>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// Start-up to the main window shown, and one deal, against a bare Qt window built the
// same way: in process (the window alone, its pictures decoded afresh each time) and as
// whole processes from launch to the window exposed (libraries, QApplication and pictures
// included, and the first deal's ticket request, which loads the records client and meets a
// closed port; the game's sound stack opens only after that).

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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The game and the bare window launched in turns, each pair side by side under the same load
// of the machine (the one launched first changes from pair to pair): the medians of the times
// to the window exposed and of the UI threads' CPU time until then, their ratios, and the
// shared libraries loaded at each first show.
void BenchStartUpGameAgainstBareWindow(benchmark::State& state)
{
    constexpr int kPairs = 15;
    for (auto _ : state) {
        std::vector<double> game_ms;
        std::vector<double> bare_ms;
        std::vector<double> game_cpu_ms;
        std::vector<double> bare_cpu_ms;
        long game_libraries = 0;
        long bare_libraries = 0;
        for (int pair = 0; pair < kPairs; ++pair) {
            ProcessResult game;
            ProcessResult bare;
            if (pair % 2) {
                bare = RunProbe(QStringLiteral(TAVERNIX_BARE_PROBE_PATH));
                game = RunProbe(QStringLiteral(TAVERNIX_GAME_PROBE_PATH));
            } else {
                game = RunProbe(QStringLiteral(TAVERNIX_GAME_PROBE_PATH));
                bare = RunProbe(QStringLiteral(TAVERNIX_BARE_PROBE_PATH));
            }
            if (game.values.isEmpty() || bare.values.isEmpty()) {
                state.SkipWithError("probe failed");
                return;
            }
            game_ms.push_back(static_cast<double>(game.values.value("shown_us")) / 1000);
            bare_ms.push_back(static_cast<double>(bare.values.value("shown_us")) / 1000);
            game_cpu_ms.push_back(static_cast<double>(game.values.value("cpu_us")) / 1000);
            bare_cpu_ms.push_back(static_cast<double>(bare.values.value("cpu_us")) / 1000);
            game_libraries = std::max(game_libraries, game.values.value("libraries"));
            bare_libraries = std::max(bare_libraries, bare.values.value("libraries"));
        }
        const double game = Median(game_ms);
        const double bare = Median(bare_ms);
        state.SetIterationTime(game / 1000);
        state.counters["game_ms"] = game;
        state.counters["bare_ms"] = bare;
        state.counters["ratio"] = game / bare;
        // The same for the UI threads' CPU time, which a busy machine disturbs far less.
        state.counters["game_cpu_ms"] = Median(game_cpu_ms);
        state.counters["bare_cpu_ms"] = Median(bare_cpu_ms);
        state.counters["cpu_ratio"] = Median(game_cpu_ms) / Median(bare_cpu_ms);
        state.counters["game_libs"] = static_cast<double>(game_libraries);
        state.counters["bare_libs"] = static_cast<double>(bare_libraries);
    }
}
BENCHMARK(BenchStartUpGameAgainstBareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
