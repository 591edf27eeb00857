#pragma once

#include "core/TicketKey.h"
#include "model/DealTicket.h"

#include <cstdint>

namespace tavernix::records {

// Issues deal tickets and recognises its own: HMAC-SHA-256 under the server's key, by libsodium.
// Stateless and safe from any thread.
class TicketAuthority {
public:
    explicit TicketAuthority(const TicketKey& key) : key_(key) {}

    // A ticket for `level` with a fresh random seed and id, issued at `now_ms` (ms since 1970).
    DealTicket Issue(int level, std::int64_t now_ms) const;

    // Signs a ticket made elsewhere (the benchmark's pool of won deals).
    void Sign(DealTicket& ticket) const;

    // Whether this server's key signed the ticket (compared in constant time).
    bool Signed(const DealTicket& ticket) const;

private:
    TicketKey key_;
};

}  // namespace tavernix::records
