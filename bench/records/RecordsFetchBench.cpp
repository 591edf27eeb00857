/*
 * Times fetching the level-2 records file from a local records server and splitting it, against
 * splitting alone. main starts the server with its rate limit set to 0 and submits ten records.
 * Only then does it run the benchmarks, which reach the server through the file-scope pointer, and
 * it destroys the server after the runs.
 */
#include "RecordsServer.h"
#include "platform/QtHttpClient.h"
#include "records/EncodeUrl.h"
#include "records/HotTable.h"
#include "records/RecordText.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A global pointer, because benchmark functions take only the state. It is set in main before any
// benchmark runs.
std::unique_ptr<RecordsServer> server;

// Ten players with Cyrillic names in the level-2 table, submitted as the game does.
bool FillTable(QtHttpClient& http)
{
    // The times run from 67.3 (k = 1) to 133.0 (k = 10), so the ten records are all distinct.
    for (int k = 1; k <= 10; ++k) {
        const QString name = QStringLiteral("Гравець Ґонта-%1").arg(k);
        const QString url = server->Base() + QStringLiteral("game_save.php?Code=") +
                            EscapeRecord(RecordCode(2, name, 60.0f + 7.3f * k));
        // An empty reply counts as a refusal and stops the filling at the first failure.
        if (http.OpenURL(Encode_Url(url)).isEmpty())
            return false;
    }
    return true;
}

void FetchAndSplit(benchmark::State& state)
{
    QtHttpClient http;
    HotTable main;
    const QString url = server->Base() + QStringLiteral("internet/one/records_2.dat");
    for (auto _ : state) {
        main.Hot_Text = http.OpenURL(url);
        // A reply that is not a records table ends the timed loop rather than splitting garbage.
        if (!IsHotTable(main.Hot_Text)) {
            state.SkipWithError("no records file");
            break;
        }
        SplitHotText(main);
        benchmark::DoNotOptimize(main.Hot_Time);
    }
}
BENCHMARK(FetchAndSplit)->Unit(benchmark::kMicrosecond);

void SplitOnly(benchmark::State& state)
{
    QtHttpClient http;
    HotTable main;
    // The file is fetched once, outside timing. If the fetch fails, the error is set before the
    // loop, so the loop never runs.
    main.Hot_Text = http.OpenURL(server->Base() + QStringLiteral("internet/one/records_2.dat"));
    if (!IsHotTable(main.Hot_Text))
        state.SkipWithError("no records file");
    for (auto _ : state) {
        SplitHotText(main);
        benchmark::DoNotOptimize(main.Hot_Time);
    }
}
BENCHMARK(SplitOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    server = std::make_unique<RecordsServer>(
        QStringList{QStringLiteral("--rate-limit"), QStringLiteral("0")});
    if (!server->Started()) {
        fprintf(stderr, "records server did not start: %s\n", qPrintable(server->Log()));
        return 1;
    }
    QtHttpClient http;
    if (!FillTable(http)) {
        fprintf(stderr, "submissions refused: %s\n", qPrintable(server->Log()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server is reset here so it is destroyed while the QCoreApplication still exists. As a
    // global it would otherwise outlive app.
    server.reset();
    return 0;
}
