/*
 * Decides whether a claimed record proves its game: the deal ticket must parse, carry this
 * server's signature, match the level and be fresh, then its replayed moves must end in a win at
 * the claimed time, and that time must not be too short for the time passed.
 */
#include "core/ProofCheck.h"

#include <cmath>

namespace tavernix::records {
namespace {

ProofVerdict Refuse(std::string reason) { return ProofVerdict{std::move(reason), {}}; }

}  // namespace

ProofChecker::ProofChecker(const TicketAuthority& authority, const ProofRules& rules,
                           double max_seconds, ReplayFunction replay)
    : authority_(authority), rules_(rules), max_ms_(std::llround(max_seconds * 1000)),
      replay_(replay)
{
}

ProofVerdict ProofChecker::Check(const Claim& claim) const
{
    auto ticket = ParseTicket(claim.proof.ticket);
    if (!ticket) {
        return Refuse("malformed deal ticket");
    }
    if (!authority_.Signed(*ticket)) {
        return Refuse("deal ticket not signed by this server");
    }
    if (ticket->level != claim.level) {
        return Refuse("deal ticket is for another level");
    }
    // A clock set back since the ticket was issued counts as no time passed.
    const std::int64_t elapsed_ms = std::max<std::int64_t>(0, claim.arrived_ms - ticket->issued);
    // Tickets older than max_seconds are refused before any replay is run.
    if (elapsed_ms > max_ms_) {
        return Refuse("deal ticket expired");
    }
    const ReplayResult game = replay_(ticket->seed, ticket->level, claim.proof.moves);
    if (!game.ok()) {
        return Refuse("the moves are not a won game: " + game.error);
    }
    if (game.tenths != claim.tenths) {
        return Refuse("the time is not the last move's time");
    }
    // With 10 s and 10 percent, a 60.0 s claim (tenths 600) after 75000 ms passes: 60000 + 10000 +
    // 7500 = 77500, which is not below 75000.
    const double allowance_ms =
        rules_.allowance_seconds * 1000 + rules_.allowance_percent / 100 * double(elapsed_ms);
    if (double(claim.tenths) * 100 + allowance_ms < double(elapsed_ms)) {
        return Refuse("the time is shorter than the game took");
    }
    return ProofVerdict{{}, std::move(*ticket)};
}

}  // namespace tavernix::records
