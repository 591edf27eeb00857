#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Client addresses as the rate limit, the repeated answers and the connection caps count them,
// and the proxies whose X-Forwarded-For is believed.
namespace tavernix::records {

struct IpAddress {
    bool v6 = false;
    std::array<unsigned char, 16> bytes{};  // IPv4 in the first four

    bool operator==(const IpAddress&) const = default;
};

// Dotted IPv4 or IPv6 text (an IPv4-mapped IPv6 address reads as its IPv4 address).
std::optional<IpAddress> ParseAddress(std::string_view text);

// "ADDRESS" or "ADDRESS/PREFIX".
struct Network {
    IpAddress base;
    unsigned prefix = 0;

    bool Contains(const IpAddress& address) const;
};
std::optional<Network> ParseNetwork(std::string_view text);

// Loopback: 127.0.0.0/8 and ::1.
std::vector<Network> LoopbackNetworks();

// The address a request counts against: the peer's, or, when the peer is a trusted proxy, the
// last address in X-Forwarded-For that no trusted proxy added (all of the header's lines read as
// one list, `forwarded_for` their values joined with ","). What precedes that entry is the
// client's own claim and is ignored; an entry that is not an IP address stops the walk at the
// proxy that passed it on.
std::string ClientAddress(std::string_view peer, std::string_view forwarded_for,
                          const std::vector<Network>& trusted);

// An IPv4 address as it is; an IPv6 address by its first `ipv6_prefix` bits, as
// "2001:db8:1:2::/64" (one home or host is given a /64 and so a choice of 2^64 addresses).
std::string CountedAddress(const std::string& address, unsigned ipv6_prefix);

}  // namespace tavernix::records
