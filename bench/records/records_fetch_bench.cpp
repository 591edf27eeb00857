/*
 * Measures the level-2 records file being fetched over HTTP from a local records server and split
 * into its fields, and the split on its own. The records are kept in a MainModule. Before any
 * benchmark runs, main starts the server with rate limiting off and fills the table with ten
 * submissions, stopping with exit code 1 if either step fails.
 */
#include "RecordsServer.h"
#include "board/MainModule.h"
#include "platform/QtHttpClient.h"
#include "records/EncodeUrl.h"
#include "records/HotTable.h"
#include "records/RecordText.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A file-scope pointer, since the benchmark functions receive only their state. It is valid from
// the start of main until the reset at its end.
std::unique_ptr<RecordsServer> server;

// Ten players with Cyrillic names in the level-2 table, submitted as the game does.
bool Fill_Table(QtHttpClient& http)
{
    // Each player gets a time of 60 + 7.3 k, from 67.3 for k = 1 to 133.0 for k = 10.
    for (int k = 1; k <= 10; ++k) {
        const QString name = QStringLiteral("Гравець Ґонта-%1").arg(k);
        const QString url = server->Base() + QStringLiteral("game_save.php?Code=") +
                            Escape_Record(Record_Code(2, name, 60.0f + 7.3f * k));
        // The whole URL, query included, goes through Encode_Url, which carries the Cyrillic
        // names. An empty answer means the submission was refused.
        if (http.OpenURL(Encode_Url(url)).isEmpty())
            return false;
    }
    return true;
}

void Fetch_And_Split(benchmark::State& state)
{
    QtHttpClient http;
    MainModule main;
    const QString url = server->Base() + QStringLiteral("internet/one/records_2.dat");
    for (auto _ : state) {
        main.Hot_Text = http.OpenURL(url);
        // If the server does not return a records table, the benchmark is marked as failed and the
        // loop stops.
        if (!Is_Hot_Table(main.Hot_Text)) {
            state.SkipWithError("no records file");
            break;
        }
        Split_Hot_Text(main);
        // Hot_Time is read after each split so the split cannot be optimized away.
        benchmark::DoNotOptimize(main.Hot_Time);
    }
}
BENCHMARK(Fetch_And_Split)->Unit(benchmark::kMicrosecond);

void Split_Only(benchmark::State& state)
{
    QtHttpClient http;
    MainModule main;
    // Only the split is timed; the file is downloaded once beforehand.
    main.Hot_Text = http.OpenURL(server->Base() + QStringLiteral("internet/one/records_2.dat"));
    if (!Is_Hot_Table(main.Hot_Text))
        state.SkipWithError("no records file");
    for (auto _ : state) {
        Split_Hot_Text(main);
        benchmark::DoNotOptimize(main.Hot_Time);
    }
}
BENCHMARK(Split_Only)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmark flags are parsed only after the server is up and filled.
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
    if (!Fill_Table(http)) {
        fprintf(stderr, "submissions refused: %s\n", qPrintable(server->Log()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server is freed before the QCoreApplication leaves scope, which a global left to static
    // destruction would not do.
    server.reset();
    return 0;
}
