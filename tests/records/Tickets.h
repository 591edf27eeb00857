#pragma once

#include "model/DealTicket.h"

#include <QString>
#include <cstdint>

// A deal ticket as the records server writes it, for `level` and `seed`. The game reads only
// the level and the seed; the signature is for the server to check.
inline QString TicketOf(int level, std::uint64_t seed)
{
    DealTicket ticket;
    ticket.level = level;
    ticket.seed = seed;
    ticket.issued = 1765584000000;
    ticket.id = seed * 31 + 7;
    ticket.mac = "c2lnbmVkIGJ5IHRoZSByZWNvcmRzIHNlcnZlciBvbmx5";
    return QString::fromStdString(TicketText(ticket));
}
