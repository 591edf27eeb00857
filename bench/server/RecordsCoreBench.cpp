/*
 * Google Benchmark timings of the server's per-request work without sockets: decoding and parsing
 * a submission target, rendering a ten-place records file, offering a record to a full table, and
 * routing a records-file GET to its answer head. Each benchmark builds its input once before the
 * timed loop, and DoNotOptimize keeps each result from being discarded.
 */
#include "app/AnswerHead.h"
#include "app/Router.h"
#include "core/HotTen.h"
#include "core/Record.h"
#include "core/RecordsFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace tavernix::records;

// "Петро Іваненко", level 2, 95.3 s, as the game escapes it.
const std::string kSubmission = "/game_save.php?Code=%202" + [] {
    // The immediately invoked lambda builds 36 "%20" escapes, which pad the name field.
    std::string pad;
    for (int i = 0; i < 36; ++i) {
        pad += "%20";
    }
    return pad;
}() + "%CF%E5%F2%F0%EE%20%B2%E2%E0%ED%E5%ED%EA%EE%20%20%20%20%20%2095%2E3";

void ParseSubmission(benchmark::State& state)
{
    const TimeLimits limits;
    for (auto _ : state) {
        // Decoding and parsing both sit inside the loop, so both are timed.
        const DecodedRecord decoded = RecordFromTarget(kSubmission);
        benchmark::DoNotOptimize(ParseRecord(decoded.record, limits));
    }
}
BENCHMARK(ParseSubmission);

// Done once per accepted submission that changes a table.
void RenderFullFile(benchmark::State& state)
{
    HotTen table;
    for (int i = 0; i < 10; ++i) {
        // Times run from 20.5 for i=0 to 53.8 for i=9, filling all ten places.
        table.Offer({"player number " + std::to_string(i), 20.5f + i * 3.7f, i});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderRecordsFile(table.Places()));
    }
}
BENCHMARK(RenderFullFile);

void OfferToFullTable(benchmark::State& state)
{
    HotTen table;
    for (int i = 0; i < 10; ++i) {
        table.Offer({"p" + std::to_string(i), 30.0f + i, i});
    }
    std::int64_t seq = 100;
    for (auto _ : state) {
        // Each iteration copies the table, so every Offer meets the same full table; the copy's
        // cost is timed too.
        HotTen copy = table;
        // With 35.5 s and times of 30 to 39 s, the offer lands mid-table; the sequence number is
        // new each time.
        benchmark::DoNotOptimize(copy.Offer({"new", 35.5f, ++seq}));
    }
}
BENCHMARK(OfferToFullTable);

// What the front does for every records-file request besides the socket: route, answer, head.
void AnswerFileRequest(benchmark::State& state)
{
    std::string dir = (std::filesystem::temp_directory_path() / "tavernix-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; without a folder the benchmark is skipped.
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The inner scope ends the service before its folder is removed.
        RecordsService service(dir, ServiceSettings{{}, 10, 100000, {RecordsMode::Open}});
        const Request request{"GET", "/internet/one/records_1.dat", "127.0.0.1", {}};
        for (auto _ : state) {
            const Answer answer = AnswerRequest(service, request);
            // true asks for the keep-alive form of the head.
            benchmark::DoNotOptimize(AnswerHead(answer, true));
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(AnswerFileRequest);

}  // namespace
