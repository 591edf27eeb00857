/*
 * End-to-end tests of the records server over HTTP, each running a real server process on a fresh
 * temporary data directory and talking to it through the client helpers. A submission is a GET of
 * /game_save.php whose Code parameter carries the level, name and time; it is then checked by
 * reading that level's records file back, which holds ten places of name and time, each field led
 * by ">*<". Other tests check which requests are refused and with what status, HEAD, keep-alive,
 * absolute targets and Host, one escaped log line per request, and the per-address rate limit,
 * both behind a trusted proxy and without one.
 */
#include "RecordsClient.h"
#include "ServerProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace tavernix::records::testing {
namespace {

// Members are initialised in declaration order: the server needs the directory made by tmp, and
// port reads the started server, so this order must be kept.
class RecordsServer : public ::testing::Test {
protected:
    TempDir tmp;
    // The rate limit is set to 0, as in the other tests that submit many times from one address;
    // the two rate-limit tests below start their own servers instead.
    ServerProcess server{tmp.Path() / "data", {"--rate-limit", "0"}};
    int port = server.port();
};

TEST_F(RecordsServer, SubmittedRecordAppearsInItsFileByteForByte)
{
    const std::string petro =
        "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED\xE5\xED\xEA\xEE";  // Петро Іваненко
    const auto res = Get(port, SubmitTarget(2, petro, 95.3f));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "OK\n");

    const auto file = Get(port, "/internet/one/records_2.dat");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    // The file is sent as cp1251 text and never compressed, so its bytes match what was submitted.
    EXPECT_EQ(file->Header("content-type"), "text/plain; charset=windows-1251");
    EXPECT_EQ(file->Header("content-encoding"), "");
    // The one record is followed by nine free places; 95.3f is written back as "95.3".
    EXPECT_EQ(file->body, ">*<" + petro + ">*<95.3>*<" + FreePlaces(9));
    EXPECT_EQ(RecordsFile(port, 1), ">*<" + FreePlaces(10));
    EXPECT_EQ(RecordsFile(port, 3), ">*<" + FreePlaces(10));
}

TEST_F(RecordsServer, TakesTheGamesOwnEncoding)
{
    // Written out by hand: "%20" and "+" for spaces, "%2B" for a plus, cp1251 escapes.
    std::string target = "/game_save.php?Code=%201";
    // i % 3 == 0 gives "+" and the others give "%20", so both spellings of a space appear among
    // the 44 padding characters.
    for (int i = 0; i < 50 - 6; ++i) {
        target += i % 3 ? "%20" : "+";
    }
    // Inside the name, "%2B" and "%25" become a literal plus and percent while "+" becomes a
    // space; "%2E" makes the time's decimal point, giving 123.4.
    target += "%C0%2B%25+%FF%E0" + std::string("%20%20%20%20%20123%2E4");
    const auto res = Get(port, target);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(RecordsFile(port, 1), ">*<\xC0+% \xFF\xE0>*<123.4>*<" + FreePlaces(9));
}

TEST_F(RecordsServer, BetterTimeReplacesThePlayersPlaceWorseDoesNot)
{
    // Places are ordered by time, fastest first, and a name keeps only its best time; names are
    // told apart with case, so "ann" is a separate player.
    ASSERT_EQ(Submit(port, 1, "Ann", 100), 200);
    ASSERT_EQ(Submit(port, 1, "Bob", 90), 200);
    ASSERT_EQ(Submit(port, 1, "Ann", 80.5f), 200);
    EXPECT_EQ(RecordsFile(port, 1), ">*<Ann>*<80.5>*<Bob>*<90>*<" + FreePlaces(8));
    ASSERT_EQ(Submit(port, 1, "Ann", 85), 200);  // stored, but not her best
    ASSERT_EQ(Submit(port, 1, "ann", 95), 200);  // another player
    EXPECT_EQ(RecordsFile(port, 1), ">*<Ann>*<80.5>*<Bob>*<90>*<ann>*<95>*<" + FreePlaces(7));
}

TEST_F(RecordsServer, EleventhBetterTimePushesTheTenthOut)
{
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Submit(port, 3, std::string(1, static_cast<char>('A' + i)), 100.0f + i), 200);
    }
    // J holds the tenth place with 100 + 9 = 109; a tie does not displace the earlier entry, so
    // "late" is not listed.
    ASSERT_EQ(Submit(port, 3, "late", 109), 200);  // ties the tenth, who came first
    // 104.5 falls between E (104) and F (105), which pushes J out of the ten.
    ASSERT_EQ(Submit(port, 3, "K", 104.5f), 200);
    EXPECT_EQ(Names(RecordsFile(port, 3)),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "K", "F", "G", "H", "I"}));
}

TEST_F(RecordsServer, RefusesBadInputAndChangesNothing)
{
    ASSERT_EQ(Submit(port, 1, "Keep", 50), 200);
    // Snapshot of all three level files, so that every refused case below can be shown to have
    // changed nothing.
    const std::string before[] = {RecordsFile(port, 1), RecordsFile(port, 2), RecordsFile(port, 3)};
    const std::string sp(45, ' ');
    struct Case {
        const char* why;
        std::string request;
        int status;
    };
    // 400 for malformed or invalid submissions, 414 for an over-long target, 404 for any path
    // outside the three files, 405 with Allow: GET for other methods, and 413 as soon as a body is
    // announced.
    const std::vector<Case> cases = {
        {"no Code", GetRequest("/game_save.php"), 400},
        {"other parameter",
         GetRequest("/game_save.php?code=" + PercentEncode(" 1" + sp + "Petro      95.3")), 400},
        {"short record", GetRequest("/game_save.php?Code=%201Petro%2095.3"), 400},
        {"level 4", GetRequest(SubmitTarget(4, "Petro", 95.3f)), 400},
        {"separator in name", GetRequest(SubmitTarget(1, "a>*<b", 95.3f)), 400},
        {"control character", GetRequest(SubmitTarget(1, "a\tb", 95.3f)), 400},
        {"undefined cp1251 byte", GetRequest(SubmitTarget(1, "a\x98", 95.3f)), 400},
        {"too fast", GetRequest(SubmitTarget(1, "Petro", 19.9f)), 400},
        {"too slow", GetRequest(SubmitTarget(1, "Petro", 86401)), 400},
        {"broken escape", GetRequest("/game_save.php?Code=%201%ZZ"), 400},
        {"blank name", GetRequest(SubmitTarget(1, "", 95.3f)), 400},
        {"long target", GetRequest("/game_save.php?Code=" + std::string(5000, 'a')), 414},
        {"unknown level file", GetRequest("/internet/one/records_4.dat"), 404},
        {"file outside the set", GetRequest("/internet/one/../../etc/passwd"), 404},
        {"root", GetRequest("/"), 404},
        {"HEAD of a submission",
         "HEAD " + SubmitTarget(1, "Head", 30) + " HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"POST of a submission",
         "POST " + SubmitTarget(1, "Post", 30) + " HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"POST with a body",
         "POST " + SubmitTarget(1, "Post", 30) +
             " HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nhi",
         413},
        {"no version", "GET /internet/one/records_1.dat\r\n\r\n", 400},
        {"not HTTP", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        Connection connection(port);
        ASSERT_TRUE(connection.Send(c.request)) << c.why;
        // The second argument is set for the HEAD case, as in the HEAD test below, where no body
        // follows the answer.
        const auto res = connection.Read(10s, c.request.starts_with("HEAD"));
        ASSERT_TRUE(res) << c.why;
        EXPECT_EQ(res->status, c.status) << c.why << ": " << res->body;
        if (c.status == 405) {
            EXPECT_EQ(res->Header("allow"), "GET") << c.why;
        }
    }
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(RecordsFile(port, level), before[level - 1]) << level;
    }
}

TEST_F(RecordsServer, HeadOfAFileGivesItsLengthOnly)
{
    Connection connection(port);
    // HEAD and GET go in one write; if the HEAD answer carried a body, the next Read would pick up
    // those bytes instead of the GET's answer.
    ASSERT_TRUE(connection.Send("HEAD /internet/one/records_1.dat HTTP/1.1\r\nHost: x\r\n\r\n" +
                                GetRequest("/internet/one/records_1.dat")));
    const auto head = connection.Read(10s, true);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    const auto get = connection.Read();  // right after it: no body came in between
    ASSERT_TRUE(get);
    // HEAD reports the same length as the body that GET then sends.
    EXPECT_EQ(head->Header("content-length"), std::to_string(get->body.size()));
    EXPECT_EQ(get->body, ">*<" + FreePlaces(10));
}

TEST_F(RecordsServer, KeepsAliveOrClosesAsTheClientAsks)
{
    const std::string file = "/internet/one/records_1.dat";
    struct Case {
        std::string request;
        bool kept;
    };
    // HTTP/1.1 stays open unless "Connection: close" is sent; HTTP/1.0 closes unless "Connection:
    // keep-alive" is sent. A kept connection must answer a second request, and a closed one must
    // close within 10 s.
    const std::vector<Case> cases = {
        {"GET " + file + " HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"GET " + file + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", false},
        {"GET " + file + " HTTP/1.0\r\n\r\n", false},
        {"GET " + file + " HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        Connection connection(port);
        ASSERT_TRUE(connection.Send(c.request));
        const auto res = connection.Read();
        ASSERT_TRUE(res) << c.request;
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->Header("connection"), c.kept ? "keep-alive" : "close") << c.request;
        if (c.kept) {
            ASSERT_TRUE(connection.Send(c.request));
            EXPECT_TRUE(connection.Read()) << c.request;
        } else {
            EXPECT_TRUE(connection.ClosedWithin(10s)) << c.request;
        }
    }
}

TEST_F(RecordsServer, TakesAbsoluteTargetsAndNeedsOneHost)
{
    const std::string file = "/internet/one/records_1.dat";
    struct Case {
        std::string request;
        int status;
        bool kept;
    };
    // An absolute-form target is taken for both files and submissions; a missing Host, or two Host
    // lines even under HTTP/1.0, gives 400 and a closed connection.
    const std::vector<Case> cases = {
        {"GET http://records.example.org" + file + " HTTP/1.1\r\nHost: records.example.org\r\n\r\n",
         200, true},
        {"GET http://records.example.org" + SubmitTarget(1, "Absolute", 60) +
             " HTTP/1.1\r\nHost: x\r\n\r\n",
         200, true},
        {"GET " + file + " HTTP/1.1\r\n\r\n", 400, false},
        {"GET " + file + " HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400, false},
        {"GET " + file + " HTTP/1.0\r\nHost: a\r\nHost: b\r\n\r\n", 400, false},
    };
    for (const auto& c : cases) {
        Connection connection(port);
        ASSERT_TRUE(connection.Send(c.request));
        const auto res = connection.Read();
        ASSERT_TRUE(res) << c.request;
        EXPECT_EQ(res->status, c.status) << c.request;
        if (!c.kept) {
            EXPECT_TRUE(connection.ClosedWithin(10s)) << c.request;
        }
    }
    // The absolute submission was stored, and its time of 60 puts it first on an otherwise empty
    // level.
    EXPECT_EQ(Names(RecordsFile(port, 1)).front(), "Absolute");
}

TEST_F(RecordsServer, LogsEveryUnprintableByteEscaped)
{
    Get(port, "/\x1B[2J\xC2\x9B"
              "2J\xFF\xD1\x96");
    // Such a target is malformed, and its log line is written all the same.
    const std::string line = server.WaitForLogLine("GET /\\x1B");
    // Control and non-ASCII bytes appear as \xNN, while the final two-byte sequence is written as
    // it came.
    EXPECT_EQ(line, "127.0.0.1 GET /\\x1B[2J\\xC2\\x9B2J\\xFF\xD1\x96 400") << server.Log();
}

TEST_F(RecordsServer, LogsOneShortLinePerRequest)
{
    ASSERT_EQ(Submit(port, 1, "Logged", 50), 200);
    // A 900-character target, whose log line must be cut short.
    Get(port, "/" + std::string(900, 'x'));
    RecordsFile(port, 2);
    const std::string submission = server.WaitForLogLine("/game_save.php?Code=");
    EXPECT_EQ(submission.substr(0, 10), "127.0.0.1 ");
    EXPECT_TRUE(submission.ends_with(" 200")) << submission;
    EXPECT_NE(server.WaitForLogLine("127.0.0.1 GET /internet/one/records_2.dat 200"), "");
    const std::string cut = server.WaitForLogLine("/xxxxxxxx");
    EXPECT_LT(cut.size(), 300u);
    EXPECT_TRUE(cut.ends_with("... 404")) << cut;
    // The readiness probe and ours.
    EXPECT_EQ(server.LogLines().size(), 4u) << server.Log();
}

TEST(RecordsServerProcess, RateLimitsEachClientAddress)
{
    TempDir tmp;
    // Three submissions per address are allowed, and --trust-proxy makes the address come from
    // X-Forwarded-For.
    ServerProcess server(tmp.Path() / "data", {"--rate-limit", "3", "--trust-proxy"});
    const int port = server.port();
    const auto from = [&](const std::string& forwarded, const std::string& name) {
        const auto res =
            Get(port, SubmitTarget(1, name, 50), "X-Forwarded-For: " + forwarded + "\r\n");
        return res ? res->status : 0;
    };
    EXPECT_EQ(from("10.0.0.1", "a1"), 200);
    EXPECT_EQ(from("10.0.0.1", "a2"), 200);
    EXPECT_EQ(from("10.0.0.1", "a3"), 200);
    // This faster time of 40 is refused with Retry-After 60 and never stored, as the file below
    // shows.
    const auto refused = Get(port, SubmitTarget(1, "a4", 40), "X-Forwarded-For: 10.0.0.1\r\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->Header("retry-after"), "60");
    // Only the address the proxy appended counts; what the client claimed before it does not.
    EXPECT_EQ(from("6.6.6.6, 10.0.0.1", "a5"), 429);
    EXPECT_EQ(from("10.0.0.2", "b1"), 200);
    // The four accepted names all have time 50 and so stay in the order they were submitted; the
    // six free places follow.
    EXPECT_EQ(Names(RecordsFile(port, 1)),
              (std::vector<std::string>{"a1", "a2", "a3", "b1", kFree, kFree, kFree, kFree, kFree,
                                        kFree}));
    EXPECT_NE(server.WaitForLogLine("10.0.0.2 GET /game_save.php"), "");
}

TEST(RecordsServerProcess, IgnoresForwardedForUnlessTrusted)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--rate-limit", "1"});
    EXPECT_EQ(Submit(server.port(), 1, "first", 50), 200);
    EXPECT_EQ(Submit(server.port(), 1, "second", 50, "X-Forwarded-For: 10.9.9.9\r\n"), 429);
}

}  // namespace
}  // namespace tavernix::records::testing
