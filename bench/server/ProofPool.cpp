// Writes a pool of proven submissions for the verified-submission benchmark: a few deals per level
// won by the test solver, and many tickets for them signed with the server's key (read from, or
// made in, its data folder), each with an id of its own so that each is used once.
// Usage: proof_pool DATA_DIR TICKETS OUT_PREFIX
//   OUT_PREFIX.moves:   one line per won deal: "<level> <move log ending at 600.0 s>"
//   OUT_PREFIX.tickets: one line per ticket:   "<line of its deal in .moves, from 1> <ticket>"
#include "Solver.h"
#include "core/TicketAuthority.h"
#include "core/TicketKey.h"
#include "model/MoveLog.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tavernix::records;

constexpr int kDealsPerLevel = 8;
constexpr int kTenths = 6000;  // longer than any run takes, so no time is cut short
constexpr std::size_t kMaxPositions = 200000;

struct Won {
    int level;
    std::uint64_t seed;
    std::string moves;
};

std::vector<Won> WinSomeDeals()
{
    std::vector<Won> won;
    std::mt19937_64 seeds(2024);
    for (int level = 1; level <= 3; ++level) {
        for (int n = 0; n < kDealsPerLevel;) {
            const std::uint64_t seed = seeds();
            auto moves = SolveDeal(seed, level, kMaxPositions);
            if (!moves) {
                continue;
            }
            const auto count = static_cast<long long>(moves->size());
            for (long long i = 0; i < count; ++i) {
                (*moves)[static_cast<std::size_t>(i)].tenths =
                    static_cast<int>(kTenths * (i + 1) / count);
            }
            won.push_back({level, seed, EncodeMoves(*moves)});
            ++n;
        }
    }
    return won;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: proof_pool DATA_DIR TICKETS OUT_PREFIX\n";
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    std::filesystem::permissions(argv[1], std::filesystem::perms::owner_all);
    const TicketAuthority authority(LoadTicketKey(argv[1]));
    const long long tickets = std::stoll(argv[2]);
    const std::string out = argv[3];
    const std::vector<Won> won = WinSomeDeals();

    std::ofstream moves(out + ".moves");
    for (const Won& w : won) {
        moves << w.level << ' ' << w.moves << '\n';
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::ofstream lines(out + ".tickets");
    for (long long i = 0; i < tickets; ++i) {
        const std::size_t deal = static_cast<std::size_t>(i) % won.size();
        DealTicket ticket{
            won[deal].level, won[deal].seed, now, static_cast<std::uint64_t>(i) + 1, {}};
        authority.Sign(ticket);
        lines << deal + 1 << ' ' << TicketText(ticket) << '\n';
    }
    std::cout << won.size() << " won deals, " << tickets << " tickets\n";
    return 0;
}
