#pragma once

#include "core/Record.h"
#include "core/Settings.h"
#include "core/TicketAuthority.h"
#include "model/DealTicket.h"
#include "model/Replay.h"

#include <cstdint>
#include <string>

namespace tavernix::records {

// Plays a game again from its deal; the model's Replay.
using ReplayFunction = ReplayResult (*)(std::uint64_t seed, int level, std::string_view moves);

// A record that claims a won game.
struct Claim {
    int level = 0;
    int tenths = 0;  // the record's time
    Proof proof;
    std::int64_t arrived_ms = 0;  // when the server received it, ms since 1970
};

struct ProofVerdict {
    std::string error;  // one line for the client; empty when the claim holds
    DealTicket ticket;  // when it holds: the ticket it used up

    bool ok() const { return error.empty(); }
};

// Whether a record is a game really won: a ticket this server signed for its level, not expired,
// a move log that the rules accept as a win from the ticket's deal, ending at the record's time,
// and a time no shorter than the server saw pass, less the allowance. Whether the ticket was used
// before is the store's to say. Pure and safe from any thread.
class ProofChecker {
public:
    ProofChecker(const TicketAuthority& authority, const ProofRules& rules, double max_seconds,
                 ReplayFunction replay);

    ProofVerdict Check(const Claim& claim) const;

private:
    const TicketAuthority& authority_;
    ProofRules rules_;
    std::int64_t max_ms_;
    ReplayFunction replay_;
};

}  // namespace tavernix::records
