/*
 * Parses IPv4 and IPv6 text into a fixed 16-byte form, tests addresses against prefix networks,
 * and from these derives the address a request is counted under: ClientAddress walks
 * X-Forwarded-For through trusted proxies, and CountedAddress folds an IPv6 address into its
 * prefix.
 */
#include "core/Network.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>

namespace tavernix::records {
namespace {

// The first twelve bytes of an IPv4-mapped IPv6 address, ::ffff:a.b.c.d.
constexpr std::array<unsigned char, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

bool PrefixMatches(const IpAddress& a, const IpAddress& b, unsigned prefix)
{
    for (unsigned i = 0; i < 16 && prefix > 0; ++i) {
        // Compares whole bytes, then a partial one: prefix 20 checks bytes 0 and 1 fully and byte
        // 2 under mask 0xF0.
        const unsigned bits = std::min(prefix, 8u);
        const auto mask = static_cast<unsigned char>(0xFF << (8 - bits));
        if ((a.bytes[i] & mask) != (b.bytes[i] & mask)) {
            return false;
        }
        prefix -= bits;
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Text(const IpAddress& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(address.v6 ? AF_INET6 : AF_INET, address.bytes.data(), text, sizeof text);
    return text;
}

}  // namespace

std::optional<IpAddress> ParseAddress(std::string_view text)
{
    const std::string owned(text);
    IpAddress address;
    // IPv4 is tried first and fills only bytes 0 to 3, so the other twelve keep their zero
    // default.
    if (inet_pton(AF_INET, owned.c_str(), address.bytes.data()) == 1) {
        return address;
    }
    if (inet_pton(AF_INET6, owned.c_str(), address.bytes.data()) != 1) {
        return std::nullopt;
    }
    if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), address.bytes.begin())) {
        IpAddress v4;
        std::copy_n(address.bytes.begin() + 12, 4, v4.bytes.begin());
        return v4;
    }
    address.v6 = true;
    return address;
}

bool Network::Contains(const IpAddress& address) const
{
    // An IPv4 address never lies in an IPv6 network, or the reverse.
    return address.v6 == base.v6 && PrefixMatches(address, base, prefix);
}

std::optional<Network> ParseNetwork(std::string_view text)
{
    const auto slash = text.find('/');
    const auto address = ParseAddress(text.substr(0, slash));
    if (!address) {
        return std::nullopt;
    }
    const unsigned bits = address->v6 ? 128 : 32;
    // Without a slash the network is the single address: /32 or /128.
    unsigned prefix = bits;
    if (slash != std::string_view::npos) {
        const std::string_view digits = text.substr(slash + 1);
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
        if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size() ||
            prefix > bits) {
            return std::nullopt;
        }
    }
    return Network{*address, prefix};
}

std::vector<Network> LoopbackNetworks()
{
    return {*ParseNetwork("127.0.0.0/8"), *ParseNetwork("::1")};
}

std::string ClientAddress(std::string_view peer, std::string_view forwarded_for,
                          const std::vector<Network>& trusted)
{
    const auto is_trusted = [&trusted](const IpAddress& address) {
        return std::any_of(trusted.begin(), trusted.end(),
                           [&address](const Network& n) { return n.Contains(address); });
    };
    const auto peer_address = ParseAddress(peer);
    if (!peer_address || !is_trusted(*peer_address)) {
        return std::string(peer);
    }
    // The peer stays the client if the header is empty or its last entry is not an address.
    std::string client(peer);
    // From the right: each trusted hop vouches for the entry before it.
    while (!forwarded_for.empty()) {
        const auto comma = forwarded_for.rfind(',');
        const std::string_view entry = Trimmed(
            comma == std::string_view::npos ? forwarded_for : forwarded_for.substr(comma + 1));
        forwarded_for =
            comma == std::string_view::npos ? std::string_view() : forwarded_for.substr(0, comma);
        if (entry.empty()) {
            continue;  // an empty line or a stray comma
        }
        const auto address = ParseAddress(entry);
        if (!address) {
            break;
        }
        client = Text(*address);
        if (!is_trusted(*address)) {
            break;
        }
    }
    return client;
}

std::string CountedAddress(const std::string& address, unsigned ipv6_prefix)
{
    const auto parsed = ParseAddress(address);
    // Unparsable text, IPv4 (including IPv4-mapped IPv6) and a prefix of 128 or more come back
    // unchanged.
    if (!parsed || !parsed->v6 || ipv6_prefix >= 128) {
        return address;
    }
    IpAddress masked;
    masked.v6 = true;
    unsigned left = ipv6_prefix;
    for (unsigned i = 0; i < 16 && left > 0; ++i) {
        const unsigned bits = std::min(left, 8u);
        masked.bytes[i] = static_cast<unsigned char>(parsed->bytes[i] & (0xFF << (8 - bits)));
        left -= bits;
    }
    // 2001:db8:1:2:3:4:5:6 with prefix 64 gives "2001:db8:1:2::/64".
    return Text(masked) + "/" + std::to_string(ipv6_prefix);
}

}  // namespace tavernix::records
