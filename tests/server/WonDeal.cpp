/*
 * Helpers for tests that need a game proven won. FetchWonDeal asks a running server for deal
 * tickets and solves each deal until one yields moves. ProvenTarget builds a submit target that
 * carries the ticket and those moves, with their times spread up to the claimed total.
 */
#include "WonDeal.h"

#include "GameRecord.h"
#include "HttpClient.h"
#include "Solver.h"
#include "model/DealTicket.h"

namespace tavernix::records::testing {
namespace {

// Most deals are won well within these bounds; a few tickets are enough.
constexpr int kMaxTickets = 40;
constexpr std::size_t kMaxPositions = 200000;

}  // namespace

std::optional<WonDeal> FetchWonDeal(int port, int level, const std::string& from)
{
    // Each try uses a new connection and a new ticket; a failed send, a non-200 answer or an
    // unparsable ticket ends the search with nothing, while an unsolved deal only moves on to the
    // next ticket.
    for (int i = 0; i < kMaxTickets; ++i) {
        Connection connection(port, from);
        if (!connection.Send(GetRequest("/game_deal.php?Level=" + std::to_string(level)))) {
            return std::nullopt;
        }
        const auto answer = connection.Read();
        if (!answer || answer->status != 200) {
            return std::nullopt;
        }
        const auto ticket = ParseTicket(answer->body);
        if (!ticket) {
            return std::nullopt;
        }
        if (auto moves = SolveDeal(ticket->seed, level, kMaxPositions)) {
            return WonDeal{answer->body, std::move(*moves)};
        }
    }
    return std::nullopt;
}

std::vector<MoveEntry> Timed(std::vector<MoveEntry> moves, int tenths)
{
    const auto n = static_cast<long long>(moves.size());
    for (long long i = 0; i < n; ++i) {
        // Spreads the total evenly so the last move lands exactly on `tenths`: 4 moves over 950
        // give 237, 475, 712 and 950. The product is taken in long long before dividing, and with
        // no moves the loop never divides.
        moves[static_cast<std::size_t>(i)].tenths = static_cast<int>(tenths * (i + 1) / n);
    }
    return moves;
}

std::string ProvenTarget(int level, std::string_view name, int tenths, std::string_view ticket,
                         const std::vector<MoveEntry>& moves)
{
    return SubmitTarget(level, name, static_cast<float>(tenths) / 10) +
           "&Deal=" + std::string(ticket) + "&Moves=" + EncodeMoves(Timed(moves, tenths));
}

}  // namespace tavernix::records::testing
