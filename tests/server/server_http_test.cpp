/*
 * Runs the server as a separate process in a temporary data folder and talks to it over HTTP, as
 * the game would. Submissions go to /game_save.php?Code=..., and rankings are read back from
 * /internet/one/records_N.dat. The fixture turns rate limiting off so tests can submit freely. The
 * process tests further down start their own servers to check the limit, signals, exit codes and
 * X-Forwarded-For handling.
 */
#include "core/records_file.hpp"
#include "records_client.hpp"
#include "server_process.hpp"
#include "temp_dir.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace tavernix::records::testing {
namespace {

const std::string kFree = "\xE2\xB3\xEB\xFC\xED\xE5 \xEC\xB3\xF1\xF6\xE5";  // "вільне місце"

std::string free_places(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += kFree + ">*<999999>*<";
    }
    return out;
}

class RecordsServer : public ::testing::Test {
protected:
    TempDir tmp;
    // Members are built in declaration order and destroyed in reverse, so tmp exists before the
    // server starts and outlives it.
    ServerProcess server{tmp.path() / "data", {"--rate-limit", "0"}};
    httplib::Client cli = server.client();
};

TEST_F(RecordsServer, SubmittedRecordAppearsInItsFileByteForByte)
{
    const std::string petro =
        "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED\xE5\xED\xEA\xEE";  // Петро Іваненко
    const auto res = cli.Get(submit_target(2, petro, 95.3f));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(res->body.empty());

    const auto file = cli.Get("/internet/one/records_2.dat");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->get_header_value("Content-Type"), "text/plain; charset=windows-1251");
    // The stored name comes back byte for byte as one place followed by nine free ones, while
    // untouched levels render all ten places as free.
    EXPECT_EQ(file->body, ">*<" + petro + ">*<95.3>*<" + free_places(9));
    EXPECT_EQ(records_file(cli, 1), ">*<" + free_places(10));
    EXPECT_EQ(records_file(cli, 3), ">*<" + free_places(10));
}

TEST_F(RecordsServer, TakesTheGamesOwnEncoding)
{
    // Written out by hand: "%20" and "+" for spaces, "%2B" for a plus, cp1251 escapes.
    std::string target = "/game_save.php?Code=%201";
    // 44 padding spaces, with + in every third slot, plus the six decoded name bytes fill the
    // 50-column name. Five %20 and "123%2E4" fill the 10-column time.
    for (int i = 0; i < 50 - 6; ++i) {
        target += i % 3 ? "%20" : "+";
    }
    target += "%C0%2B%25+%FF%E0" + std::string("%20%20%20%20%20123%2E4");
    const auto res = cli.Get(target);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(records_file(cli, 1), ">*<\xC0+% \xFF\xE0>*<123.4>*<" + free_places(9));
}

TEST_F(RecordsServer, BetterTimeReplacesThePlayersPlaceWorseDoesNot)
{
    ASSERT_EQ(submit(cli, 1, "Ann", 100), 200);
    ASSERT_EQ(submit(cli, 1, "Bob", 90), 200);
    // Each player keeps only a best time: Ann's 80.5 replaces her 100 and moves her above Bob.
    ASSERT_EQ(submit(cli, 1, "Ann", 80.5f), 200);
    EXPECT_EQ(records_file(cli, 1), ">*<Ann>*<80.5>*<Bob>*<90>*<" + free_places(8));
    ASSERT_EQ(submit(cli, 1, "Ann", 85), 200);  // stored, but not her best
    ASSERT_EQ(submit(cli, 1, "ann", 95), 200);  // another player
    EXPECT_EQ(records_file(cli, 1), ">*<Ann>*<80.5>*<Bob>*<90>*<ann>*<95>*<" + free_places(7));
}

TEST_F(RecordsServer, EleventhBetterTimePushesTheTenthOut)
{
    // Ten players fill level 3 with times 100 to 109.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(submit(cli, 3, std::string(1, static_cast<char>('A' + i)), 100.0f + i), 200);
    }
    ASSERT_EQ(submit(cli, 3, "late", 109), 200);  // ties the tenth, who came first
    // K at 104.5 ranks just after E at 104, which pushes J at 109 out of the ten.
    ASSERT_EQ(submit(cli, 3, "K", 104.5f), 200);
    EXPECT_EQ(names(records_file(cli, 3)),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "K", "F", "G", "H", "I"}));
}

TEST_F(RecordsServer, RefusesBadInputAndChangesNothing)
{
    ASSERT_EQ(submit(cli, 1, "Keep", 50), 200);
    // Snapshot of all three files, so the end of the test can show that no refused request changed
    // any of them.
    const std::string before[] = {records_file(cli, 1), records_file(cli, 2), records_file(cli, 3)};
    const std::string sp(45, ' ');
    struct Case {
        const char* why;
        std::string target;
        int status;
    };
    // Malformed submissions get 400 and a target of 5000+ characters gets 414. Any path other than
    // the three record files gets 404, including encoded .. and a longer file name. Every refusal
    // must carry a body.
    const std::vector<Case> cases = {
        {"no Code", "/game_save.php", 400},
        {"other parameter", "/game_save.php?code=" + percent_encode(" 1" + sp + "Petro      95.3"),
         400},
        {"short record", "/game_save.php?Code=%201Petro%2095.3", 400},
        {"level 4", submit_target(4, "Petro", 95.3f), 400},
        {"level 0", submit_target(0, "Petro", 95.3f), 400},
        {"separator in name", submit_target(1, "a>*<b", 95.3f), 400},
        {"control character", submit_target(1, "a\tb", 95.3f), 400},
        {"undefined cp1251 byte", submit_target(1, "a\x98", 95.3f), 400},
        {"too fast", submit_target(1, "Petro", 19.9f), 400},
        {"too slow", submit_target(1, "Petro", 86401), 400},
        {"negative", submit_target(1, "Petro", -95.3f), 400},
        {"not a number", "/game_save.php?Code=" + percent_encode(" 1" + sp + "Petro       abc"),
         400},
        {"broken escape", "/game_save.php?Code=%201%ZZ", 400},
        {"blank name", submit_target(1, "", 95.3f), 400},
        {"huge target", "/game_save.php?Code=" + std::string(5000, 'a'), 414},
        {"unknown level file", "/internet/one/records_4.dat", 404},
        {"file outside the set", "/internet/one/../../etc/passwd", 404},
        {"encoded traversal", "/internet/one/%2E%2E/records_1.dat", 404},
        {"file name prefix", "/internet/one/records_1.dat.bak", 404},
        {"root", "/", 404},
    };
    for (const auto& c : cases) {
        const auto res = cli.Get(c.target);
        ASSERT_TRUE(res) << c.why;
        EXPECT_EQ(res->status, c.status) << c.why << ": " << res->body;
        EXPECT_FALSE(res->body.empty()) << c.why;
    }
    // Only GET submits: a POST must not succeed, a HEAD is answered with 405, and neither may
    // store its record.
    const auto post = cli.Post(submit_target(1, "Post", 30), "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_NE(post->status, 200);
    const auto head = cli.Head(submit_target(1, "Head", 30));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 405);
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(records_file(cli, level), before[level - 1]) << level;
    }
}

TEST_F(RecordsServer, LogsOneShortLinePerRequest)
{
    ASSERT_EQ(submit(cli, 1, "Logged", 50), 200);
    // A 900-character path the server does not serve, used to check that long targets are
    // shortened in the log.
    cli.Get("/" + std::string(900, 'x'));
    records_file(cli, 2);
    // The line is written just after the answer is sent.
    std::string log;
    std::vector<std::string> lines;
    // Polls for up to about two seconds until four complete lines are in the log, rebuilding the
    // list from the whole log each time.
    for (int attempt = 0; attempt < 100 && lines.size() < 4; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        log = server.log();
        lines.clear();
        for (std::size_t from = 0, nl; (nl = log.find('\n', from)) != std::string::npos;
             from = nl + 1) {
            lines.push_back(log.substr(from, nl - from));
        }
    }
    // The readiness probe and ours, in whatever order the worker threads wrote them.
    ASSERT_EQ(lines.size(), 4u) << log;
    const auto line_with = [&](const std::string& text) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
        return it == lines.end() ? std::string() : *it;
    };
    // Each line starts with the client address and a space and holds the response status. The long
    // path is cut so the line stays under 300 characters, and it is marked with ... before the
    // 404.
    EXPECT_EQ(line_with("/game_save.php?Code=").substr(0, 10), "127.0.0.1 ");
    EXPECT_NE(line_with("/game_save.php?Code=").find(" 200"), std::string::npos);
    EXPECT_NE(line_with("records_2.dat 200"), "");
    const std::string cut = line_with("/xxxxxxxx");
    EXPECT_LT(cut.size(), 300u);
    EXPECT_NE(cut.find("... 404"), std::string::npos) << cut;
}

TEST(RecordsServerProcess, StopsCleanlyOnSigtermAndSigint)
{
    // Each signal gets a fresh server and folder. The client's connection is closed before the
    // signal is sent, and exit status 0 is expected.
    for (const int sig : {SIGTERM, SIGINT}) {
        TempDir tmp;
        ServerProcess server(tmp.path() / "data");
        auto cli = server.client();
        ASSERT_EQ(submit(cli, 1, "Stopper", 50), 200);
        cli.stop();
        EXPECT_EQ(server.stop_with(sig), 0) << sig;
    }
}

TEST(RecordsServerProcess, RateLimitsEachClientAddress)
{
    TempDir tmp;
    // --trust-proxy makes the server key the limit on X-Forwarded-For, so one loopback client can
    // appear as several addresses.
    ServerProcess server(tmp.path() / "data", {"--rate-limit", "3", "--trust-proxy"});
    auto cli = server.client();
    const auto from = [&](const std::string& forwarded, const std::string& name) {
        const auto res = cli.Get(submit_target(1, name, 50), {{"X-Forwarded-For", forwarded}});
        return res ? res->status : 0;
    };
    EXPECT_EQ(from("10.0.0.1", "a1"), 200);
    EXPECT_EQ(from("10.0.0.1", "a2"), 200);
    EXPECT_EQ(from("10.0.0.1", "a3"), 200);
    const auto refused = cli.Get(submit_target(1, "a4", 40), {{"X-Forwarded-For", "10.0.0.1"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
    // Only the address the proxy appended counts; what the client claimed before it does not.
    EXPECT_EQ(from("6.6.6.6, 10.0.0.1", "a5"), 429);
    EXPECT_EQ(from("10.0.0.2", "b1"), 200);
    // Refused submissions store nothing: only a1, a2, a3 and b1 hold places.
    EXPECT_EQ(names(records_file(cli, 1)),
              (std::vector<std::string>{"a1", "a2", "a3", "b1", kFree, kFree, kFree, kFree, kFree,
                                        kFree}));
}

TEST(RecordsServerProcess, IgnoresForwardedForUnlessTrusted)
{
    TempDir tmp;
    ServerProcess server(tmp.path() / "data", {"--rate-limit", "1"});
    auto cli = server.client();
    EXPECT_EQ(submit(cli, 1, "first", 50), 200);
    // Without --trust-proxy the header is ignored, so both requests count against the one loopback
    // address and the second is refused.
    const auto res = cli.Get(submit_target(1, "second", 50), {{"X-Forwarded-For", "10.9.9.9"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
}

TEST(RecordsServerProcess, CommandLineErrorsExitWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--listen", "nowhere"},
        {"--rate-limit", "-3"},
        {"--min-time"},
        {"--min-time", "90", "--max-time", "30"},
    };
    for (const auto& args : cases) {
        // Bad arguments exit with 2, print nothing to stdout, and write exactly one
        // newline-terminated line to stderr; --help exits with 0 and prints usage to stdout.
        const auto r = run_to_end(args);
        EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    const auto help = run_to_end({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("--listen HOST:PORT"), std::string::npos);
}

TEST(RecordsServerProcess, StartUpFailuresExitWithOne)
{
    TempDir tmp;
    ServerProcess first(tmp.path() / "data");
    // Both a port already held by the first server and a data path that is a regular file fail at
    // start-up with exit code 1 rather than 2.
    const auto taken = run_to_end({"--listen", "127.0.0.1:" + std::to_string(first.port()),
                                   "--data", (tmp.path() / "other").string()});
    EXPECT_EQ(taken.exit_code, 1);
    EXPECT_NE(taken.err.find("cannot listen"), std::string::npos) << taken.err;

    std::ofstream(tmp.path() / "file") << "not a folder";
    const auto no_dir =
        run_to_end({"--listen", "127.0.0.1:0", "--data", (tmp.path() / "file").string()});
    EXPECT_EQ(no_dir.exit_code, 1);
    EXPECT_FALSE(no_dir.err.empty());
}

}  // namespace
}  // namespace tavernix::records::testing
