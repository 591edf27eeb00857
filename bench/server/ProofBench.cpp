// What verifying costs the thread that stores submissions: the proof of one won game checked
// (ticket, signature, replay, time), and whole batches of proven submissions taken and committed
// by the service, against batches of plain ones. The games are real wins found by the solver.
#include "GameRecordText.h"
#include "Solver.h"
#include "core/ProofCheck.h"
#include "core/RecordsService.h"
#include "model/MoveLog.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

using namespace tavernix::records;

// The claimed time of every game, in tenths. WonGames spreads each game's moves so the last one
// lands on exactly this value.
constexpr int kTenths = 6000;

struct Won {
    std::uint64_t seed;
    std::string moves;
};

// Each move i of n is stamped with kTenths × (i + 1) / n. For n = 4 that gives 1500, 3000, 4500
// and 6000, rising steadily up to the claimed time.
std::vector<Won> WonGames(int level)
{
    std::vector<Won> games;
    for (WonDeal& deal : FirstWonDeals(level, 8, 200000)) {
        const auto n = static_cast<long long>(deal.moves.size());
        for (long long i = 0; i < n; ++i) {
            deal.moves[static_cast<std::size_t>(i)].tenths =
                static_cast<int>(kTenths * (i + 1) / n);
        }
        games.push_back({deal.seed, EncodeMoves(deal.moves)});
    }
    return games;
}

std::int64_t NowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void CheckProof(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::vector<Won> games = WonGames(level);
    // A fixed key shared by the signer and the checker, so every ticket signed here verifies.
    TicketKey key{};
    key.fill(7);
    const TicketAuthority authority(key);
    const ProofChecker checker(authority, ProofRules{}, 86400, Replay);
    std::vector<std::string> tickets;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // Tickets are issued now, with ids counting up from 1.
        DealTicket ticket{level, games[i].seed, NowMillis(), i + 1, {}};
        authority.Sign(ticket);
        tickets.push_back(TicketText(ticket));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // The games are cycled round-robin, so each iteration checks a different won game.
        const std::size_t g = i++ % games.size();
        // The claim's time equals the last move's stamp, and the claim is made at the current
        // time.
        const ProofVerdict verdict =
            checker.Check(Claim{level, kTenths, Proof{tickets[g], games[g].moves}, NowMillis()});
        // Any rejected proof ends the run with the checker's reason.
        if (!verdict.ok()) {
            state.SkipWithError(verdict.error.c_str());
            return;
        }
    }
}
BENCHMARK(CheckProof)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Batches of 256 submissions through the service, committed (one write to disk each); per record.
void SubmitBatches(benchmark::State& state)
{
    const bool verified = state.range(0) != 0;
    // mkdtemp replaces the trailing X's in place, so the string must be writable.
    std::string dir = (std::filesystem::temp_directory_path() / "tavernix-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        const std::vector<Won> games = WonGames(1);
        // The key comes from the folder that the service is given as well.
        const TicketAuthority authority(LoadTicketKey(dir));
        const RecordsMode mode = verified ? RecordsMode::Verified : RecordsMode::Open;
        RecordsService service(dir, ServiceSettings{{20, 86400}, 0, 100000, {mode}, 0});
        std::uint64_t id = 0;
        std::vector<std::string> targets(256);
        std::vector<RecordsService::Attempt> attempts;
        for (auto _ : state) {
            // Signing tickets and building targets are excluded from timing; only Submit is
            // measured.
            state.PauseTiming();
            attempts.clear();
            const std::int64_t now = NowMillis();
            for (std::string& target : targets) {
                const Won& game = games[id % games.size()];
                DealTicket ticket{1, game.seed, now, ++id, {}};
                authority.Sign(ticket);
                // Every record gets a new name ("b1", "b2", …) and the time "600".
                target = bench::RecordTarget(1, "b" + std::to_string(id), "600");
                if (verified) {
                    // Verified mode adds the signed ticket and the move log to each target.
                    target += "&Deal=" + TicketText(ticket) + "&Moves=" + game.moves;
                }
                attempts.push_back({target, "c", {}, now});
            }
            state.ResumeTiming();
            for (const SubmitOutcome& outcome : service.Submit(attempts)) {
                // The first refused submission marks the run as failed and skips checking the rest
                // of the batch.
                if (outcome.status != SubmitStatus::Accepted) {
                    state.SkipWithError(outcome.message.c_str());
                    break;
                }
            }
        }
        // Items are counted per record, 256 per iteration.
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(targets.size()));
    }
    // The service is destroyed at the end of the block above, before its folder is removed.
    std::filesystem::remove_all(dir);
}
BENCHMARK(SubmitBatches)->ArgName("verified")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every benchmark registered in this file.
BENCHMARK_MAIN();
