/*
 * Runs the operator's command-line tool against a data directory, both while a server process
 * serves that directory and after the server has stopped. The tests check the tab-separated list
 * output, the count that remove reports, the exit codes, and that the tables the server serves
 * follow a removal. Records go in through Submit over HTTP, the tool runs to completion under
 * RunToEnd, and the served tables are read back with RecordsFile and Names. In the cases here,
 * exit code 2 goes with malformed arguments and exit code 1 with a missing database or nothing to
 * remove, and each refusal also writes to stderr.
 */
#include "RecordsClient.h"
#include "ServerProcess.h"
#include "StoredRows.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>

// The operator's commands, list and remove, beside a running server and without one.
namespace tavernix::records::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The table of level 1 as served, once it has the names `expected` on top (or the time is up).
std::vector<std::string> TopNamesOnceThey(int port, const std::vector<std::string>& expected)
{
    // Polls with no pause between reads until the top names match or ten seconds pass; on timeout
    // it returns whatever it last read, so the caller's EXPECT_EQ shows the actual names.
    const auto deadline = Clock::now() + 10s;
    for (;;) {
        std::vector<std::string> names = Names(RecordsFile(port, 1));
        // Cuts the list to the length of `expected` so only the top places are compared; if fewer
        // names were served, resize pads the list with empty strings.
        names.resize(expected.size());
        if (names == expected || Clock::now() > deadline) {
            return names;
        }
    }
}

TEST(ServerTools, ListAndRemoveWhileTheServerRuns)
{
    TempDir tmp;
    const std::string data = (tmp.Path() / "data").string();
    ServerProcess server(data);
    ASSERT_EQ(Submit(server.port(), 1, "Fast", 40), 200);
    ASSERT_EQ(Submit(server.port(), 1, "Rude", 50), 200);
    // Rude is submitted twice on level 1, but the list below shows a single Rude row at place 2
    // with 45, so only the better time is listed; remove still reports 2 records, because both
    // submissions are stored.
    ASSERT_EQ(Submit(server.port(), 1, "Rude", 45), 200);
    ASSERT_EQ(Submit(server.port(), 1, "Slow", 60), 200);
    ASSERT_EQ(Submit(server.port(), 2, "Rude", 70), 200);

    const auto listed = RunToEnd({"list", "--level", "1", "--data", data});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    // Each expected line is the start of a row: level, place, time, name, then the client for the
    // first row only, since the other rows' clients are not checked.
    const std::vector<std::string> lines = {"1\t1\t40\tFast\t127.0.0.1\t", "1\t2\t45\tRude\t",
                                            "1\t3\t60\tSlow\t"};
    std::size_t at = 0;
    for (const auto& line : lines) {
        // Searching from the previous match's position requires the lines in this order, not just
        // present; once one line is missing, `at` is npos and every later search fails too.
        at = listed.out.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << listed.out;
    }
    // Listing with --level 1 must leave out level 2's row, while the listing below, with no
    // --level, shows it with its client.
    EXPECT_EQ(listed.out.find("2\t1\t70\tRude"), std::string::npos);
    EXPECT_NE(RunToEnd({"list", "--data", data}).out.find("2\t1\t70\tRude\t127.0.0.1\t"),
              std::string::npos);

    const auto removed = RunToEnd({"remove", "--level", "1", "--name", "Rude", "--data", data});
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    EXPECT_NE(removed.out.find("removed 2 records"), std::string::npos) << removed.out;
    // The running server was told, and serves the table without the name: no restart.
    EXPECT_EQ(TopNamesOnceThey(server.port(), {"Fast", "Slow", kFree}),
              (std::vector<std::string>{"Fast", "Slow", kFree}));
    EXPECT_EQ(Names(RecordsFile(server.port(), 2)).front(), "Rude");  // other levels keep theirs
    // Five rows were stored and remove took both level-1 Rude rows, so 3 remain in the database.
    EXPECT_EQ(StoredRows(data).size(), 3u);

    // A second removal of the same name finds nothing and must fail with exit 1 and a message on
    // stderr.
    const auto again = RunToEnd({"remove", "--level", "1", "--name", "Rude", "--data", data});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_NE(again.err.find("no record"), std::string::npos);
    // And the server goes on taking records.
    EXPECT_EQ(Submit(server.port(), 1, "Later", 30), 200);
    // Later's 30 beats Fast's 40, so it takes first place, which shows the server still accepts
    // and ranks submissions after the removal.
    EXPECT_EQ(Names(RecordsFile(server.port(), 1)).front(), "Later");
}

TEST(ServerTools, RemoveWithoutAServerShowsAtTheNextStart)
{
    TempDir tmp;
    const std::string data = (tmp.Path() / "data").string();
    {
        ServerProcess server(data);
        ASSERT_EQ(Submit(server.port(), 3, "Gone", 40), 200);
    }
    // The --option=value form is accepted here, as well as the separate-argument form used above.
    const auto removed = RunToEnd({"remove", "--level=3", "--name=Gone", "--data=" + data});
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    EXPECT_NE(removed.out.find("no server runs"), std::string::npos) << removed.out;
    // A fresh server on the same data reads its tables from the database, so level 3's only record
    // is gone and its top place is free.
    ServerProcess server(data);
    EXPECT_EQ(Names(RecordsFile(server.port(), 3)).front(), kFree);
}

TEST(ServerTools, RefuseWhatTheyCannotDo)
{
    TempDir tmp;
    const std::string data = (tmp.Path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        int exit_code;
    };
    // Exit 2 covers misuse: --data missing or without a value, level 4 or a non-number, --name
    // with list, remove without a level, without a name or with an empty name, and an unknown
    // option. Exit 1 covers valid arguments over a directory that holds no database.
    const std::vector<Case> cases = {
        {{"list"}, 2},
        {{"list", "--level", "4", "--data", data}, 2},
        {{"list", "--level", "x", "--data", data}, 2},
        {{"list", "--name", "a", "--data", data}, 2},
        {{"list", "--data"}, 2},
        {{"remove", "--name", "a", "--data", data}, 2},
        {{"remove", "--level", "1", "--data", data}, 2},
        {{"remove", "--level", "1", "--name", "", "--data", data}, 2},
        {{"remove", "--level", "1", "--name", "a", "--bogus", "b", "--data", data}, 2},
        {{"list", "--data", data}, 1},  // no database there
        {{"remove", "--level", "1", "--name", "a", "--data", data}, 1},
    };
    for (const auto& c : cases) {
        const auto result = RunToEnd(c.args);
        EXPECT_EQ(result.exit_code, c.exit_code) << ::testing::PrintToString(c.args);
        // Every refusal, whatever its code, must also print something on stderr.
        EXPECT_NE(result.err, "") << ::testing::PrintToString(c.args);
    }
}

TEST(ServerTools, ReloadOnSighupKeepsServing)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data");
    ASSERT_EQ(Submit(server.port(), 1, "Kept", 40), 200);
    // Two SIGHUPs in a row: the server must survive both, still serve Kept first on level 1, and
    // then stop with status 0.
    ASSERT_EQ(::kill(server.pid(), SIGHUP), 0);
    ASSERT_EQ(::kill(server.pid(), SIGHUP), 0);
    EXPECT_EQ(Names(RecordsFile(server.port(), 1)).front(), "Kept");
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
}  // namespace tavernix::records::testing
