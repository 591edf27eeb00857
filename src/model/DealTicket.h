#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A deal issued by the records server: plain URL-safe text that carries the seed and the level
// of the deal, when and with which id it was issued, and the server's signature over all that.
// The game reads the seed; only the server makes and checks the signature.
struct DealTicket {
    int level = 0;            // 1..3
    std::uint64_t seed = 0;   // the deal
    std::int64_t issued = 0;  // milliseconds since 1970, the server's clock
    std::uint64_t id = 0;     // used once
    std::string mac;          // URL-safe text of the signature over TicketBody

    bool operator==(const DealTicket&) const = default;
};

inline constexpr std::size_t kMaxTicketLength = 200;

// The signed part: everything but the signature.
std::string TicketBody(const DealTicket& ticket);
// The whole ticket as sent: the body and the signature.
std::string TicketText(const DealTicket& ticket);
// The fields of a ticket's text; nothing for text of any other shape. The signature is not
// checked here.
std::optional<DealTicket> ParseTicket(std::string_view text);
