/*
 * Runs the server in verified mode, where a record must carry a deal ticket from /game_deal.php
 * and the moves of the game it won, and checks acceptance and each refusal reason. FetchWonDeal
 * supplies a ticket with winning moves. ProvenTarget and SubmitTarget build submission targets.
 * Send reduces each answer to its status and body, so every expectation compares against kOk or
 * Refused(reason). Further tests cover ticket expiry tied to --max-time, the allowance for a game
 * clock that lags the server's, the signing key file surviving a restart, and a rate limit for
 * tickets counted separately from submissions.
 */
#include "RecordsClient.h"
#include "ServerProcess.h"
#include "StoredRows.h"
#include "TempDir.h"
#include "WonDeal.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

// The real server in verified mode: deal tickets, proven games, and what it refuses.
namespace tavernix::records::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The submitted times go down to 0.4 s (the 4 passed to ProvenTarget), which is above this 0.1 s
// minimum.
const std::vector<std::string> kVerified = {"--records", "verified", "--min-time", "0.1"};

std::vector<std::string> Verified(std::vector<std::string> more)
{
    more.insert(more.begin(), kVerified.begin(), kVerified.end());
    return more;
}

// The status and the one-line reason of a submission.
std::pair<int, std::string> Send(int port, const std::string& target)
{
    const auto answer = Get(port, target);
    // Returns status 0 with an empty body when no answer came, so a lost connection never equals
    // kOk or a refusal.
    return answer ? std::pair(answer->status, answer->body) : std::pair(0, std::string());
}

// Refusals are 403 with the reason on one line.
std::pair<int, std::string> Refused(const std::string& reason) { return {403, reason + "\n"}; }

const std::pair<int, std::string> kOk{200, "OK\n"};

TEST(ServerProof, PlainRecordsOnlyInOpenMode)
{
    TempDir tmp;
    ServerProcess verified(tmp.Path() / "verified", kVerified);
    EXPECT_EQ(Send(verified.port(), SubmitTarget(1, "Plain", 50)),
              Refused("a record needs the deal ticket and the moves of its game"));
    EXPECT_NE(
        verified.WaitForLogLine(
            "refused: 127.0.0.1 403 a record needs the deal ticket and the moves of its game"),
        "");
    // The refused record must not reach the table: level 1 still starts with a free place.
    EXPECT_EQ(Names(RecordsFile(verified.port(), 1)).front(), kFree);

    ServerProcess open(tmp.Path() / "open", {"--records", "open"});
    EXPECT_EQ(Send(open.port(), SubmitTarget(1, "Plain", 50)), kOk);
    EXPECT_EQ(Names(RecordsFile(open.port(), 1)).front(), "Plain");
}

// A won game is ranked once; its ticket changed by one bit, another level's ticket, or the same
// ticket again are refused.
TEST(ServerProof, ProvenGameIsRankedAndItsTicketUsedOnce)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", kVerified);
    const int port = server.port();
    const auto won = FetchWonDeal(port, 1);
    ASSERT_TRUE(won);
    // One bit of the seed changed, the text still a well-formed ticket.
    std::string flipped = won->ticket;
    const char digit = flipped[10];
    // The character at index 10 is read as a hex digit, its lowest bit is flipped, and it is
    // written back in lowercase. For example, 'a' (10) becomes 11, written 'b', and '7' becomes
    // '6'.
    const int value = (digit <= '9' ? digit - '0' : digit - 'a' + 10) ^ 1;
    flipped[10] = static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
    EXPECT_EQ(Send(port, ProvenTarget(1, "Flip", 600, flipped, won->moves)),
              Refused("deal ticket not signed by this server"));
    const auto level2 = Get(port, "/game_deal.php?Level=2");
    ASSERT_TRUE(level2);
    // A genuine ticket, issued for level 2, submitted as a level 1 record.
    EXPECT_EQ(Send(port, ProvenTarget(1, "Other", 600, level2->body, won->moves)),
              Refused("deal ticket is for another level"));

    const std::string ann = ProvenTarget(1, "Ann", 600, won->ticket, won->moves);
    EXPECT_EQ(Send(port, ann), kOk);
    EXPECT_EQ(Send(port, ann), kOk);  // a retry: the same answer, stored once
    // A different name and time on a used ticket are still refused, unlike the exact repeat above.
    EXPECT_EQ(Send(port, ProvenTarget(1, "Bob", 500, won->ticket, won->moves)),
              Refused("deal ticket already used"));
    // A time of 600 is shown as 60; the other nine places are free.
    EXPECT_EQ(RecordsFile(port, 1), ">*<Ann>*<60>*<" + FreePlaces(9));
    EXPECT_EQ(StoredRows(tmp.Path() / "data").size(), 1u);
    EXPECT_NE(server.WaitForLogLine("refused: 127.0.0.1 403 deal ticket already used"), "");
}

TEST(ServerProof, TheMovesMustBeTheWinItClaims)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", kVerified);
    const auto won = FetchWonDeal(server.port(), 3);
    ASSERT_TRUE(won);
    std::vector<MoveEntry> short_of_a_win = won->moves;
    // Dropping the last move leaves a game that is not yet won.
    short_of_a_win.pop_back();
    const auto [status, reason] =
        Send(server.port(), ProvenTarget(3, "Ann", 600, won->ticket, short_of_a_win));
    EXPECT_EQ(status, 403);
    EXPECT_TRUE(reason.starts_with("the moves are not a won game: ")) << reason;
    // The record says 60 s, the moves end at 59.9 s.
    const std::string target = SubmitTarget(3, "Ann", 60) + "&Deal=" + won->ticket +
                               "&Moves=" + EncodeMoves(Timed(won->moves, 599));
    EXPECT_EQ(Send(server.port(), target), Refused("the time is not the last move's time"));
    // The ticket is still good for the game it dealt.
    EXPECT_EQ(Send(server.port(), ProvenTarget(3, "Ann", 600, won->ticket, won->moves)), kOk);
}

// Waits on the test's own clock, which runs behind the server's: the server stamped the ticket
// before it answered.
void WaitUntil(Clock::time_point when) { std::this_thread::sleep_until(when); }

TEST(ServerProof, TicketsExpireWithTheLongestGame)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", Verified({"--max-time", "1"}));
    const auto won = FetchWonDeal(server.port(), 2);
    const auto fetched = Clock::now();
    ASSERT_TRUE(won);
    // 1.1 s on the test clock is more than 1 s since the server stamped the ticket, which is past
    // the one-second --max-time.
    WaitUntil(fetched + std::chrono::milliseconds(1100));
    EXPECT_EQ(Send(server.port(), ProvenTarget(2, "Late", 5, won->ticket, won->moves)),
              Refused("deal ticket expired"));
}

// The game's clock may lag the server's by the allowance, no more.
TEST(ServerProof, TimeShortOfTheServersClockByMoreThanTheAllowanceIsRefused)
{
    TempDir tmp;
    ServerProcess strict(tmp.Path() / "strict",
                         Verified({"--time-allowance", "0", "--time-allowance-percent", "0"}));
    const auto cut = FetchWonDeal(strict.port(), 1);
    const auto cut_fetched = Clock::now();
    ASSERT_TRUE(cut);
    WaitUntil(cut_fetched + std::chrono::milliseconds(500));
    EXPECT_EQ(Send(strict.port(), ProvenTarget(1, "Cut", 4, cut->ticket, cut->moves)),
              Refused("the time is shorter than the game took"));

    ServerProcess lenient(tmp.Path() / "lenient",
                          Verified({"--time-allowance", "60", "--time-allowance-percent", "0"}));
    const auto slow = FetchWonDeal(lenient.port(), 1);
    const auto slow_fetched = Clock::now();
    ASSERT_TRUE(slow);
    WaitUntil(slow_fetched + std::chrono::milliseconds(500));
    // A clock that ran slow: 0.4 s shown for at least 0.5 s played.
    EXPECT_EQ(Send(lenient.port(), ProvenTarget(1, "Slow", 4, slow->ticket, slow->moves)), kOk);
}

TEST(ServerProof, TheKeySurvivesARestart)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::optional<WonDeal> won;
    {
        ServerProcess before(data, kVerified);
        won = FetchWonDeal(before.port(), 2);
        ASSERT_TRUE(won);
    }
    struct stat st {};
    ASSERT_EQ(stat((data / "ticket.key").c_str(), &st), 0);
    // The key file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ServerProcess after(data, kVerified);
    // A ticket signed before the restart verifies afterwards, so the key is read back from
    // ticket.key, not generated again.
    EXPECT_EQ(Send(after.port(), ProvenTarget(2, "Ann", 700, won->ticket, won->moves)), kOk);
}

TEST(ServerProof, AKeyFileThatIsNoKeyStopsTheStart)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::filesystem::create_directory(data);
    // Contents that are too short for a key must stop the start with exit 1 rather than be
    // replaced.
    std::ofstream(data / "ticket.key") << "short";
    const auto run = RunToEnd({"--listen", "127.0.0.1:0", "--data", data.string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("ticket.key: not a key"), std::string::npos) << run.err;
}

TEST(ServerProof, TicketsHaveALimitOfTheirOwn)
{
    TempDir tmp;
    // Three tickets a minute and one submission a minute, counted apart. The server runs in the
    // default open mode here.
    ServerProcess server(tmp.Path() / "data", {"--ticket-rate-limit", "3", "--rate-limit", "1"});
    for (int i = 0; i < 3; ++i) {
        const auto answer = Get(server.port(), "/game_deal.php?Level=1");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->Header("cache-control"), "no-store");
    }
    const auto limited = Get(server.port(), "/game_deal.php?Level=1");
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->Header("retry-after"), "60");
    // A second loopback source address is a different client with its own ticket count.
    Connection other(server.port(), "127.0.0.2");
    ASSERT_TRUE(other.Send(GetRequest("/game_deal.php?Level=1")));
    EXPECT_EQ(other.Read()->status, 200);
    // Submissions count apart from tickets.
    EXPECT_EQ(Submit(server.port(), 1, "Plain", 50), 200);
}

}  // namespace
}  // namespace tavernix::records::testing
