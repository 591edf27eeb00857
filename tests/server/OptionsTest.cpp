/*
 * Tests ParseOptions, which turns an argument list and an environment lookup into options or an
 * error text. EnvOf builds that lookup from a map, so each case controls exactly which variables
 * exist, and kHome supplies HOME alone. The cases cover the defaults, every option in both its
 * "--name value" and "--name=value" spellings, how the trusted proxy list is built, the settings
 * for proving records, and the inputs that must be refused.
 */
#include "core/Options.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tavernix::records {
namespace {

// The map is captured by value, so the returned function does not depend on its argument staying
// alive. A name missing from the map yields nullopt, which is not the same as an empty string.
GetEnv EnvOf(std::map<std::string, std::string> vars)
{
    return [vars](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional(it->second);
    };
}

const GetEnv kHome = EnvOf({{"HOME", "/home/p"}});

// The data directory comes from an absolute XDG_DATA_HOME if one is set, otherwise from HOME, and
// "/tavernix-records" is appended in either case.
TEST(Options, DefaultsFollowXdg)
{
    const auto plain = ParseOptions({}, kHome);
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.options.host, "127.0.0.1");
    EXPECT_EQ(plain.options.port, 8093);
    EXPECT_EQ(plain.options.service.rate_limit, 10u);
    EXPECT_EQ(plain.options.service.limits.min_seconds, 20);
    EXPECT_EQ(plain.options.service.limits.max_seconds, 86400);
    EXPECT_TRUE(plain.options.front.trusted_proxies.empty());
    EXPECT_EQ(plain.options.front.ipv6_prefix, 64u);
    EXPECT_EQ(plain.options.front.keepalive_requests, 1000u);
    EXPECT_EQ(plain.options.front.keepalive_time, std::chrono::hours(1));
    EXPECT_EQ(plain.options.service.rate_limit_addresses, 100000u);
    EXPECT_EQ(plain.options.front.header_timeout, std::chrono::seconds(5));
    EXPECT_EQ(plain.options.front.idle_timeout, std::chrono::seconds(20));
    EXPECT_EQ(plain.options.front.max_connections, 10000u);
    EXPECT_EQ(plain.options.front.max_connections_per_address, 256u);
    EXPECT_FALSE(plain.options.help);
    EXPECT_FALSE(plain.options.version);
    EXPECT_EQ(plain.options.data_dir, "/home/p/.local/share/tavernix-records");

    EXPECT_EQ(
        ParseOptions({}, EnvOf({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/xdg"}})).options.data_dir,
        "/xdg/tavernix-records");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    EXPECT_EQ(
        ParseOptions({}, EnvOf({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}})).options.data_dir,
        "/home/p/.local/share/tavernix-records");
    // An environment with neither variable is an error, unless --data names the directory
    // directly, as on the next line.
    EXPECT_NE(ParseOptions({}, EnvOf({})).error, "");
    EXPECT_EQ(ParseOptions({"--data", "/d"}, EnvOf({})).options.data_dir, "/d");
}

TEST(Options, ReadsEveryOption)
{
    // Port 0 is accepted here. A bare --trust-proxy adds one trusted network for each loopback
    // network.
    const auto r = ParseOptions({"--listen", "0.0.0.0:0", "--data=/srv/rec", "--rate-limit", "0",
                                 "--min-time", "30.5", "--max-time=3600", "--trust-proxy"},
                                kHome);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.host, "0.0.0.0");
    EXPECT_EQ(r.options.port, 0);
    EXPECT_EQ(r.options.data_dir, "/srv/rec");
    EXPECT_EQ(r.options.service.rate_limit, 0u);
    EXPECT_EQ(r.options.service.limits.min_seconds, 30.5);
    EXPECT_EQ(r.options.service.limits.max_seconds, 3600);
    EXPECT_EQ(r.options.front.trusted_proxies.size(), LoopbackNetworks().size());

    // An IPv6 host is written in brackets, and the brackets are not part of the host that is
    // stored.
    const auto v6 = ParseOptions({"--listen", "[::1]:8080"}, kHome);
    EXPECT_EQ(v6.options.host, "::1");
    EXPECT_EQ(v6.options.port, 8080);
    // --help and --version succeed even without HOME, so they need no data directory.
    EXPECT_TRUE(ParseOptions({"--help"}, EnvOf({})).options.help);
    EXPECT_TRUE(ParseOptions({"--version"}, EnvOf({})).options.version);
}

TEST(Options, ReadsTheFrontsLimits)
{
    // Fractional seconds become milliseconds, so 0.25 gives 250 ms. A per-address limit of 0 is
    // accepted, although --max-connections 0 is refused.
    const auto r =
        ParseOptions({"--header-timeout", "0.25", "--idle-timeout=90", "--max-connections", "3",
                      "--max-connections-per-address=0", "--rate-limit-addresses", "7"},
                     kHome);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.front.header_timeout, std::chrono::milliseconds(250));
    EXPECT_EQ(r.options.front.idle_timeout, std::chrono::seconds(90));
    EXPECT_EQ(r.options.front.max_connections, 3u);
    EXPECT_EQ(r.options.front.max_connections_per_address, 0u);
    EXPECT_EQ(r.options.service.rate_limit_addresses, 7u);

    const auto kept = ParseOptions(
        {"--keepalive-requests", "5", "--keepalive-time=2.5", "--ipv6-prefix", "48"}, kHome);
    ASSERT_EQ(kept.error, "");
    EXPECT_EQ(kept.options.front.keepalive_requests, 5u);
    EXPECT_EQ(kept.options.front.keepalive_time, std::chrono::milliseconds(2500));
    EXPECT_EQ(kept.options.front.ipv6_prefix, 48u);
}

TEST(Options, TrustedProxiesFollowTheirOption)
{
    // Parses the arguments, expects no error, and reports whether any trusted network contains the
    // address. The address must parse, because its result is dereferenced.
    const auto trusts = [](const std::vector<std::string>& args, const std::string& address) {
        const auto r = ParseOptions(args, kHome);
        EXPECT_EQ(r.error, "") << ::testing::PrintToString(args);
        const auto ip = ParseAddress(address);
        const auto& proxies = r.options.front.trusted_proxies;
        return std::any_of(proxies.begin(), proxies.end(),
                           [&ip](const Network& n) { return n.Contains(*ip); });
    };
    // With no option, nothing is trusted. A bare --trust-proxy trusts the loopback networks, even
    // when another option follows it. Given addresses, only those are trusted: the option takes
    // each following word until the next option, or a comma-separated list after "=".
    EXPECT_FALSE(trusts({}, "127.0.0.1"));
    EXPECT_TRUE(trusts({"--trust-proxy"}, "127.0.0.9"));
    EXPECT_TRUE(trusts({"--trust-proxy", "--rate-limit", "3"}, "::1"));
    EXPECT_FALSE(trusts({"--trust-proxy", "10.0.0.1"}, "127.0.0.1"));
    EXPECT_TRUE(trusts({"--trust-proxy", "10.0.0.1", "10.2.0.0/16", "--data", "/d"}, "10.2.9.9"));
    EXPECT_TRUE(trusts({"--trust-proxy=10.0.0.1,2001:db8::/32"}, "2001:db8:5::1"));
    EXPECT_FALSE(trusts({"--trust-proxy=10.0.0.1,2001:db8::/32"}, "10.0.0.2"));
}

TEST(Options, ReadsHowRecordsAreProven)
{
    // By default records are verified with an allowance of 10 s plus 10 %, and the ticket rate
    // limit is 60.
    const auto defaults = ParseOptions({}, kHome).options.service;
    EXPECT_EQ(defaults.proof.mode, RecordsMode::Verified);
    EXPECT_EQ(defaults.proof.allowance_seconds, 10);
    EXPECT_EQ(defaults.proof.allowance_percent, 10);
    EXPECT_EQ(defaults.ticket_rate_limit, 60u);

    const auto r = ParseOptions({"--records", "open", "--ticket-rate-limit=0", "--time-allowance",
                                 "2.5", "--time-allowance-percent", "0"},
                                kHome);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.service.proof.mode, RecordsMode::Open);
    EXPECT_EQ(r.options.service.ticket_rate_limit, 0u);
    EXPECT_EQ(r.options.service.proof.allowance_seconds, 2.5);
    EXPECT_EQ(r.options.service.proof.allowance_percent, 0);
    // The last word counts.
    EXPECT_EQ(
        ParseOptions({"--records=open", "--records=verified"}, kHome).options.service.proof.mode,
        RecordsMode::Verified);
}

TEST(Options, RefusesMalformedInput)
{
    // Each case must be refused. The short form "-h" and stray words are not options. Whole-number
    // options refuse signs, fractions and words. Times refuse "inf", the exponent form and a
    // minimum above the maximum. Flags take no value. Proxies must be addresses or ranges.
    // Prefixes must lie between 1 and 128. Record mode names are case-sensitive.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"-h"},
        {"stray"},
        {"--listen"},
        {"--listen", "8093"},
        {"--listen", ":8093"},
        {"--listen", "127.0.0.1:"},
        {"--listen", "127.0.0.1:65536"},
        {"--listen", "127.0.0.1:-1"},
        {"--listen", "127.0.0.1:80x"},
        {"--data", ""},
        {"--rate-limit", "-1"},
        {"--rate-limit", "ten"},
        {"--rate-limit", "1.5"},
        {"--min-time", "abc"},
        {"--min-time", "-5"},
        {"--max-time", "inf"},
        {"--max-time", "1e3"},
        {"--min-time", "100", "--max-time", "50"},
        {"--max-time", "999999"},
        {"--help=yes"},
        {"--trust-proxy=1"},
        {"--trust-proxy", "proxy.example.org"},
        {"--trust-proxy", "10.0.0.0/33"},
        {"--trust-proxy", "10.0.0.1/"},
        {"--ipv6-prefix", "0"},
        {"--ipv6-prefix", "129"},
        {"--keepalive-requests", "0"},
        {"--keepalive-time", "0"},
        {"--version=2"},
        {"--header-timeout", "0"},
        {"--header-timeout", "-1"},
        {"--header-timeout", "3601"},
        {"--idle-timeout", "soon"},
        {"--idle-timeout"},
        {"--max-connections", "0"},
        {"--max-connections", "1000001"},
        {"--max-connections-per-address", "-1"},
        {"--rate-limit-addresses", "0"},
        {"--rate-limit-addresses", "many"},
        {"--records"},
        {"--records", "strict"},
        {"--records", "Open"},
        {"--ticket-rate-limit", "-1"},
        {"--time-allowance", "-1"},
        {"--time-allowance", "10s"},
        {"--time-allowance-percent", "101"},
        {"--time-allowance-percent", "-1"},
    };
    for (const auto& args : cases) {
        const auto r = ParseOptions(args, kHome);
        EXPECT_NE(r.error, "") << ::testing::PrintToString(args);
        // An error is a single line, with no newline inside it.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tavernix::records
