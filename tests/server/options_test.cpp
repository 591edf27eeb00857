/*
 * Exercises parse_options, which takes the argument list and an environment lookup and returns the
 * options plus an error string that is empty on success. The lookup is passed in, so tests can
 * fake HOME and XDG_DATA_HOME without touching the real environment.
 */
#include "core/options.hpp"

#include <gtest/gtest.h>
#include <map>

namespace tavernix::records {
namespace {

// Builds a lookup backed by a copy of the map; a name missing from the map reads as unset, not as
// an empty string.
GetEnv env_of(std::map<std::string, std::string> vars)
{
    return [vars](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional(it->second);
    };
}

const GetEnv kHome = env_of({{"HOME", "/home/p"}});

TEST(Options, DefaultsFollowXdg)
{
    const auto plain = parse_options({}, kHome);
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.options.host, "127.0.0.1");
    EXPECT_EQ(plain.options.port, 8093);
    EXPECT_EQ(plain.options.rate_limit, 10u);
    EXPECT_EQ(plain.options.limits.min_seconds, 20);
    EXPECT_EQ(plain.options.limits.max_seconds, 86400);
    EXPECT_FALSE(plain.options.trust_proxy);
    EXPECT_EQ(plain.options.data_dir, "/home/p/.local/share/tavernix-records");

    EXPECT_EQ(parse_options({}, env_of({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/xdg"}}))
                  .options.data_dir,
              "/xdg/tavernix-records");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    EXPECT_EQ(
        parse_options({}, env_of({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}})).options.data_dir,
        "/home/p/.local/share/tavernix-records");
    // With neither HOME nor XDG_DATA_HOME there is no default data folder, so parsing fails unless
    // --data names one, as the next line shows.
    EXPECT_NE(parse_options({}, env_of({})).error, "");
    EXPECT_EQ(parse_options({"--data", "/d"}, env_of({})).options.data_dir, "/d");
}

TEST(Options, ReadsEveryOption)
{
    // Options come both as separate words and in --name=value form; port 0 and a rate limit of 0
    // are accepted as given.
    const auto r = parse_options({"--listen", "0.0.0.0:0", "--data=/srv/rec", "--rate-limit", "0",
                                  "--min-time", "30.5", "--max-time=3600", "--trust-proxy"},
                                 kHome);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.host, "0.0.0.0");
    EXPECT_EQ(r.options.port, 0);
    EXPECT_EQ(r.options.data_dir, "/srv/rec");
    EXPECT_EQ(r.options.rate_limit, 0u);
    EXPECT_EQ(r.options.limits.min_seconds, 30.5);
    EXPECT_EQ(r.options.limits.max_seconds, 3600);
    EXPECT_TRUE(r.options.trust_proxy);

    // An IPv6 host is written in brackets, which the parser strips from the stored host.
    const auto v6 = parse_options({"--listen", "[::1]:8080"}, kHome);
    EXPECT_EQ(v6.options.host, "::1");
    EXPECT_EQ(v6.options.port, 8080);
    // --help parses even without HOME, so asking for help never needs a data folder.
    EXPECT_TRUE(parse_options({"--help"}, env_of({})).options.help);
}

TEST(Options, RefusesMalformedInput)
{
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
    };
    for (const auto& args : cases) {
        const auto r = parse_options(args, kHome);
        EXPECT_NE(r.error, "") << testing::PrintToString(args);
        // Every error must be a single line, matching the one-line stderr message the process
        // tests expect.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tavernix::records
