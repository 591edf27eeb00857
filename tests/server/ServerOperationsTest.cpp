/*
 * Runs the server executable the way an operator would and checks what an operator sees.
 * ServerProcess is used for instances that keep serving and RunToEnd for runs expected to exit,
 * after which exit codes, stdout and stderr are compared. The tests cover shutdown on signals,
 * exit code 2 for command-line errors, 1 for start-up failures, 3 for a data folder in use, and 0
 * for help and version. They also check data folder permissions, a warning for an unwritable
 * stored name, the client logged for refused requests, and deduplication of repeated submissions.
 */
#include "RecordsClient.h"
#include "ServerProcess.h"
#include "StoredRows.h"
#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

// The server as an operator runs it: options, exit codes, its data folder, its log.
namespace tavernix::records::testing {
namespace {

namespace fs = std::filesystem;

TEST(ServerOperations, StopsCleanlyOnSigtermAndSigint)
{
    // Each signal gets its own folder and server, so one signal's run cannot affect the other's.
    for (const int sig : {SIGTERM, SIGINT}) {
        TempDir tmp;
        ServerProcess server(tmp.Path() / "data");
        // A stored record before the signal means the clean exit also covers a database that has
        // been written to.
        ASSERT_EQ(Submit(server.port(), 1, "Stopper", 50), 200);
        EXPECT_EQ(server.StopWith(sig), 0) << sig;
    }
}

TEST(ServerOperations, CommandLineErrorsExitWithTwo)
{
    // One malformed command line each: an unknown option, an unparsable address, a negative count,
    // a missing value, a minimum above the maximum, a zero timeout and a non-numeric count.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--listen", "nowhere"},
        {"--rate-limit", "-3"},
        {"--min-time"},
        {"--min-time", "90", "--max-time", "30"},
        {"--header-timeout", "0"},
        {"--max-connections", "none"},
    };
    for (const auto& args : cases) {
        const auto r = RunToEnd(args);
        EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        // The error must be exactly one line: the only newline is the last character.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST(ServerOperations, TellsItsUsageAndVersion)
{
    const auto help = RunToEnd({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    for (const char* option :
         {"--listen HOST:PORT", "--data DIR", "--rate-limit N", "--rate-limit-addresses N",
          "--min-time S", "--max-time S", "--trust-proxy", "--header-timeout S", "--idle-timeout S",
          "--max-connections N", "--max-connections-per-address N", "--keepalive-requests N",
          "--keepalive-time S", "--ipv6-prefix N", "--version", "--help",
          "tavernix-records list [--level N] --data DIR",
          "tavernix-records remove --level N --name NAME --data DIR"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const auto version = RunToEnd({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // TAVERNIX_VERSION is joined to the surrounding literals at compile time, so the check needs
    // the build's version as a string literal.
    EXPECT_EQ(version.out, "tavernix-records " TAVERNIX_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST(ServerOperations, StartUpFailuresExitWithOne)
{
    TempDir tmp;
    ServerProcess first(tmp.Path() / "data");
    // Reusing the first server's port with a different data folder isolates the failure to
    // binding, not to the folder lock.
    const auto taken = RunToEnd({"--listen", "127.0.0.1:" + std::to_string(first.port()), "--data",
                                 (tmp.Path() / "other").string()});
    EXPECT_EQ(taken.exit_code, 1);
    EXPECT_NE(taken.err.find("cannot listen on 127.0.0.1:"), std::string::npos) << taken.err;

    // A regular file where the data folder should be makes the start fail with exit 1.
    std::ofstream(tmp.Path() / "file") << "not a folder";
    const auto no_dir =
        RunToEnd({"--listen", "127.0.0.1:0", "--data", (tmp.Path() / "file").string()});
    EXPECT_EQ(no_dir.exit_code, 1);
    EXPECT_FALSE(no_dir.err.empty());
}

TEST(ServerOperations, SecondServerOnTheSameFolderIsRefused)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    {
        ServerProcess first(data);
        const auto second = RunToEnd({"--listen", "127.0.0.1:0", "--data", data.string()});
        // Exit 3 is distinct from the start-up failures above, so an operator can tell a busy
        // folder from a broken one.
        EXPECT_EQ(second.exit_code, 3);
        EXPECT_EQ(second.out, "");
        EXPECT_NE(second.err.find("another tavernix-records is using " + data.string()),
                  std::string::npos)
            << second.err;
        EXPECT_EQ(Submit(first.port(), 1, "First", 40), 200);  // untouched by the attempt
    }
    // Only starts because the first server has already exited at the end of the block above; its
    // record must still be there.
    ServerProcess after(data);  // the lock goes with the process
    EXPECT_EQ(Names(RecordsFile(after.port(), 1)).front(), "First");
}

TEST(ServerOperations, DataIsReadableByItsUserOnly)
{
    TempDir tmp;
    // The parent "new" does not exist yet, so the server creates the path itself and must still
    // restrict it to its owner.
    const auto data = tmp.Path() / "new" / "data";
    ServerProcess server(data);
    ASSERT_EQ(Submit(server.port(), 1, "Private", 40), 200);
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        ++files;
        // Only group and other bits are checked for the files, so owner bits may vary between the
        // lock, the database and its log.
        EXPECT_EQ(entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << entry.path();
    }
    EXPECT_GE(files, 3u);  // the lock, the database and its write-ahead log at least
}

// A name edited into the database by hand with characters the game cannot show.
TEST(ServerOperations, StartsWithAStoredNameItCannotWrite)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    {
        ServerProcess server(data);
        ASSERT_EQ(Submit(server.port(), 2, "Ann", 40), 200);
        ASSERT_EQ(Submit(server.port(), 2, "Bob", 50), 200);
    }
    {
        // The server has stopped at this point, so the database is edited directly and nothing
        // races with it.
        sql::Database db(data / Store::kFileName);
        db.Exec("UPDATE submissions SET name = '李Bob' WHERE id = 2");
    }
    ServerProcess restarted(data);
    // The unwritable character comes out as '?', Ann at 40 stays ahead of Bob at 50, and the other
    // 8 places are free.
    EXPECT_EQ(RecordsFile(restarted.port(), 2), ">*<Ann>*<40>*<?Bob>*<50>*<" + FreePlaces(8));
    const std::string warning = restarted.WaitForLogLine("warning:");
    EXPECT_NE(warning.find("row 2 "), std::string::npos) << warning;
    std::size_t warnings = 0;
    for (const auto& line : restarted.LogLines()) {
        warnings += line.starts_with("warning:");
    }
    // Exactly one warning, so the stored name is not reported again for each file or request.
    EXPECT_EQ(warnings, 1u) << restarted.Log();
}

// Whatever is refused, and however early, its log line says who asked.
TEST(ServerOperations, LogsTheClientOfRefusedRequests)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--trust-proxy"});
    const int port = server.port();
    // Cases in order: an unknown method (400), a target that grows past the limit with no line end
    // (414), a 10000-byte header (431), and a GET with a body (413). With --trust-proxy, the
    // client in the last case is taken from X-Forwarded-For.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"BLAH\r\n\r\n", "127.0.0.1 BLAH - 400"},
        {"GET /" + std::string(10000, 'a'), "127.0.0.1 GET /aaaa"},
        {"GET / HTTP/1.1\r\nX: " + std::string(10000, 'b') + "\r\n\r\n", "127.0.0.1 GET / 431"},
        {"GET /x HTTP/1.1\r\nHost: h\r\nX-Forwarded-For: 10.1.1.1\r\nContent-Length: "
         "5\r\n\r\nhello",
         "10.1.1.1 GET /x 413"},
    };
    for (const auto& [request, line] : cases) {
        Connection connection(port);
        connection.Send(request);
        EXPECT_TRUE(connection.Read()) << line;
        EXPECT_NE(server.WaitForLogLine(line), "") << line << "\n" << server.Log();
    }
    // WaitForLogLine returns the first match, the same line the loop above waited for.
    const std::string long_line = server.WaitForLogLine("127.0.0.1 GET /aaaa");
    EXPECT_TRUE(long_line.ends_with("... 414")) << long_line;
    // The overlong target is cut short in the log, so one request cannot write a 10000-byte line.
    EXPECT_LT(long_line.size(), 300u);
}

// A client that resends a record (its HTTP stack retries when an answer is lost) gets the first
// answer again, and the record is stored and counted once.
TEST(ServerOperations, RepeatedRecordIsStoredOnce)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    // Allows two submissions a minute per client, with clients told apart by X-Forwarded-For.
    ServerProcess server(data, {"--rate-limit", "2", "--trust-proxy"});
    const int port = server.port();
    const std::string from_a = "X-Forwarded-For: 10.0.0.1\r\n";
    EXPECT_EQ(Submit(port, 1, "Ann", 40, from_a), 200);
    EXPECT_EQ(Submit(port, 1, "Ann", 40, from_a), 200);
    EXPECT_EQ(Submit(port, 1, "Ann", 40, from_a), 200);
    // Is only the second counted submission, so the two repeats of Ann above did not use up the
    // limit.
    EXPECT_EQ(Submit(port, 1, "Bob", 45, from_a), 200);  // the second of two a minute
    EXPECT_EQ(Submit(port, 1, "Cid", 45, from_a), 429);
    // A time of 90000 is rejected with 400, and the repeat must give the same body.
    const auto bad = Get(port, SubmitTarget(1, "Slow", 90000), "X-Forwarded-For: 10.0.0.2\r\n");
    const auto bad_again =
        Get(port, SubmitTarget(1, "Slow", 90000), "X-Forwarded-For: 10.0.0.2\r\n");
    ASSERT_TRUE(bad && bad_again);
    EXPECT_EQ(bad->status, 400);
    EXPECT_EQ(bad_again->status, 400);
    EXPECT_EQ(bad_again->body, bad->body);
    EXPECT_EQ(Submit(port, 1, "Ann", 40, "X-Forwarded-For: 10.0.0.2\r\n"), 200);  // another client

    const auto rows = StoredRows(data);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[0].client, "10.0.0.1");
    EXPECT_EQ(rows[1].name, "Bob");
    EXPECT_EQ(rows[2].client, "10.0.0.2");
}

}  // namespace
}  // namespace tavernix::records::testing
