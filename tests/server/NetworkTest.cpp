/*
 * Tests the address helpers. ClientAddress picks the address a request counts as coming from,
 * using its peer, its joined X-Forwarded-For text and a list of trusted networks. CountedAddress
 * turns an address into the key it is counted under. ParseNetwork and Contains read address ranges
 * and match addresses against them. Networks builds trust lists from text for the cases that do
 * not use the loopback networks.
 */
#include "core/Network.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

// Each text must be a valid network, because every ParseNetwork result is dereferenced without a
// check.
std::vector<Network> Networks(const std::vector<std::string>& texts)
{
    std::vector<Network> networks;
    for (const auto& text : texts) {
        networks.push_back(*ParseNetwork(text));
    }
    return networks;
}

TEST(ClientAddress, IsTheLastEntryNoTrustedProxyAdded)
{
    struct Case {
        std::string peer;
        std::string forwarded_for;  // header lines joined by ","
        std::string expected;
    };
    const auto loopback = LoopbackNetworks();
    const std::vector<Case> cases = {
        {"127.0.0.1", "", "127.0.0.1"},
        {"127.0.0.1", "10.0.0.9", "10.0.0.9"},
        {"127.0.0.1", "6.6.6.6, 10.0.0.9", "10.0.0.9"},
        {"127.0.0.1", "6.6.6.6,10.0.0.9", "10.0.0.9"},
        {"127.0.0.1", "6.6.6.6, \t10.0.0.9 ", "10.0.0.9"},
        {"127.0.0.1", "2001:db8::1", "2001:db8::1"},
        {"127.0.0.1", "::ffff:10.0.0.9", "10.0.0.9"},
        // A second header line, as a proxy that adds its own line makes: still the last entry.
        {"127.0.0.1", "6.6.6.6,10.0.0.9", "10.0.0.9"},
        // Entries added by trusted proxies on the way are skipped.
        {"127.0.0.1", "6.6.6.6, 10.0.0.9, 127.0.0.5", "10.0.0.9"},
        {"127.0.0.1", "127.0.0.5, 127.0.0.6", "127.0.0.5"},
        // A peer that is no trusted proxy counts as itself, whatever it claims.
        {"10.1.1.1", "6.6.6.6", "10.1.1.1"},
        {"::1", "10.0.0.9", "10.0.0.9"},
        // What is not an address stops the walk at the proxy that passed it on.
        {"127.0.0.1", "10.0.0.9, not-an-address", "127.0.0.1"},
        {"127.0.0.1", "10.0.0.9, 1.2.3.4:80", "127.0.0.1"},
        {"127.0.0.1", "10.0.0.9, ", "10.0.0.9"},
        {"127.0.0.1", std::string(5000, '1'), "127.0.0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClientAddress(c.peer, c.forwarded_for, loopback), c.expected)
            << c.peer << " " << c.forwarded_for;
    }
    // With an empty trust list the peer is never a proxy, so the header is ignored.
    EXPECT_EQ(ClientAddress("127.0.0.1", "10.0.0.9", {}), "127.0.0.1");
    const auto proxies = Networks({"10.0.0.0/24", "2001:db8::/32"});
    EXPECT_EQ(ClientAddress("10.0.0.7", "6.6.6.6, 5.5.5.5, 10.0.0.3", proxies), "5.5.5.5");
    EXPECT_EQ(ClientAddress("2001:db8:ff::1", "5.5.5.5", proxies), "5.5.5.5");
    EXPECT_EQ(ClientAddress("127.0.0.1", "5.5.5.5", proxies), "127.0.0.1");
}

TEST(CountedAddress, GroupsIpv6ByItsPrefix)
{
    EXPECT_EQ(CountedAddress("10.0.0.9", 64), "10.0.0.9");
    EXPECT_EQ(CountedAddress("2001:db8:1:2:aaaa::1", 64), "2001:db8:1:2::/64");
    EXPECT_EQ(CountedAddress("2001:db8:1:2:bbbb:cccc:dddd:eeee", 64), "2001:db8:1:2::/64");
    // A /56 keeps 48 bits plus the top 8 bits of the fourth group, so 0x02ff becomes 0x0200. An
    // IPv4 address, a /128 and unparsable text all come back unchanged.
    EXPECT_EQ(CountedAddress("2001:db8:1:2ff::1", 56), "2001:db8:1:200::/56");
    EXPECT_EQ(CountedAddress("2001:db8::1", 128), "2001:db8::1");
    EXPECT_EQ(CountedAddress("not an address", 64), "not an address");
}

TEST(Network, ParsesAddressesAndPrefixes)
{
    EXPECT_TRUE(ParseNetwork("10.0.0.0/8")->Contains(*ParseAddress("10.200.1.1")));
    EXPECT_FALSE(ParseNetwork("10.0.0.0/8")->Contains(*ParseAddress("11.0.0.1")));
    EXPECT_TRUE(ParseNetwork("10.0.0.1")->Contains(*ParseAddress("10.0.0.1")));
    EXPECT_FALSE(ParseNetwork("10.0.0.1")->Contains(*ParseAddress("10.0.0.2")));
    EXPECT_TRUE(ParseNetwork("0.0.0.0/0")->Contains(*ParseAddress("8.8.8.8")));
    // A network without a prefix matches only its own address, and an IPv4 range never matches an
    // IPv6 address.
    EXPECT_FALSE(ParseNetwork("0.0.0.0/0")->Contains(*ParseAddress("::1")));
    EXPECT_TRUE(ParseNetwork("fe80::/10")->Contains(*ParseAddress("febf::1")));
    for (const char* bad : {"", "10.0.0", "10.0.0.0/", "10.0.0.0/33", "::/129", "x/8", "1/2/3"}) {
        EXPECT_FALSE(ParseNetwork(bad)) << bad;
    }
}

}  // namespace
}  // namespace tavernix::records
