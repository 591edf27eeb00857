/*
 * Google Benchmark timings of the records core: parsing a submission target, rendering a full
 * ten-place file, and offering a record to a full table.
 */
#include "core/hot_ten.hpp"
#include "core/record.hpp"
#include "core/records_file.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace tavernix::records;

void ParseSubmission(benchmark::State& state)
{
    // The target is built once by encoding a level-2 record and percent-encoding it, so only
    // parsing is timed.
    const std::string target =
        "/game_save.php?Code=" +
        percent_encode(
            encode_record(2, "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED\xE5\xED\xEA\xEE", 95.3f));
    const TimeLimits limits;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_submission_target(target, limits));
    }
}
BENCHMARK(ParseSubmission);

// Done once per accepted submission, under the store lock.
void RenderFullFile(benchmark::State& state)
{
    HotTen table;
    for (int i = 0; i < 10; ++i) {
        table.offer({"player number " + std::to_string(i), 20.5f + i * 3.7f, i});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(render_records_file(table.places()));
    }
}
BENCHMARK(RenderFullFile);

void OfferToFullTable(benchmark::State& state)
{
    HotTen table;
    for (int i = 0; i < 10; ++i) {
        table.offer({"p" + std::to_string(i), 30.0f + i, i});
    }
    std::int64_t seq = 100;
    for (auto _ : state) {
        // The copy keeps the table full for every iteration and is timed along with the offer.
        HotTen copy = table;
        benchmark::DoNotOptimize(copy.offer({"new", 35.5f, ++seq}));
    }
}
BENCHMARK(OfferToFullTable);

}  // namespace
