#include "RecordsClient.h"
#include "ServerProcess.h"
#include "StoredRows.h"
#include "TempDir.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <list>
#include <signal.h>
#include <sstream>
#include <thread>

// What slow, huge or crafted requests do to the real server.
namespace tavernix::records::testing {
namespace {

using Clock = std::chrono::steady_clock;
const std::string kFile = "/internet/one/records_1.dat";

// Sends `prefix`, then `filler` again and again up to `total` bytes, until the server stops
// taking them (it closes), or all is sent.
void SendFlood(Connection& connection, const std::string& prefix, const std::string& filler,
               std::size_t total)
{
    if (!connection.Send(prefix)) {
        return;
    }
    std::string block;
    while (block.size() < (1u << 20)) {
        block += filler;
    }
    for (std::size_t sent = prefix.size(); sent < total; sent += block.size()) {
        if (!connection.Send(block)) {
            return;
        }
    }
}

TEST(ServerDefence, OversizedRequestsCostNoLastingMemory)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--rate-limit", "0"});
    const int port = server.port();
    // Every thread has served something before the start is measured.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Get(port, kFile));
        ASSERT_EQ(Submit(port, 1, "warm" + std::to_string(i), 50), 200);
    }
    const long start = server.ResidentKiB();
    ASSERT_GT(start, 0);

    constexpr std::size_t kMiB = 1u << 20;
    struct Case {
        const char* why;
        std::string prefix;
        std::string filler;
        std::size_t total;
        int status;
    };
    const std::string save = SubmitTarget(1, "Body", 30);
    const std::vector<Case> cases = {
        {"64 MiB request line", "GET /", "a", 64 * kMiB, 414},
        {"64 MiB header line", "GET " + kFile + " HTTP/1.1\r\nX-Big: ", "a", 64 * kMiB, 431},
        {"16 MiB of small headers", "GET " + kFile + " HTTP/1.1\r\n", "X-A: b\r\n", 16 * kMiB, 431},
        {"64 MiB chunked body",
         "GET " + save + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
         "400\r\n" + std::string(1024, 'a') + "\r\n", 64 * kMiB, 413},
        {"64 MiB body with a length",
         "GET " + kFile + " HTTP/1.1\r\nHost: x\r\nContent-Length: 67108864\r\n\r\n", "a",
         64 * kMiB, 413},
        {"body with no length, sent until close", "POST " + save + " HTTP/1.0\r\nHost: x\r\n\r\n",
         "a", 64 * kMiB, 405},
        {"compressed body (never inflated)",
         "GET " + save +
             " HTTP/1.1\r\nHost: x\r\nContent-Encoding: br\r\nContent-Length: 211\r\n\r\n",
         std::string(211, '\x8b'), 211, 413},
    };
    for (const auto& c : cases) {
        Connection connection(port);
        SendFlood(connection, c.prefix, c.filler, c.total);
        const auto answer = connection.Read();
        ASSERT_TRUE(answer) << c.why;
        EXPECT_EQ(answer->status, c.status) << c.why;
        EXPECT_EQ(answer->Header("connection"), "close") << c.why;
        EXPECT_TRUE(connection.ClosedWithin(10s)) << c.why;
        const long now = server.ResidentKiB();
        ::testing::Test::RecordProperty(c.why, std::to_string(now - start) + " KiB");
        std::cout << c.why << ": VmRSS " << start << " -> " << now << " KiB\n";
        EXPECT_LT(now - start, 4096) << c.why;
    }
    // And still serving, with nothing stored from any of it.
    EXPECT_EQ(Names(RecordsFile(port, 1)).size(), 10u);
    EXPECT_EQ(StoredRows(tmp.Path() / "data").size(), 20u);
}

// A request hidden in another's body was once executed; now no body is ever read.
TEST(ServerDefence, NothingInsideABodyIsExecuted)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--rate-limit", "0", "--trust-proxy"});
    const int port = server.port();
    const std::string inner =
        GetRequest(SubmitTarget(1, "Smuggled", 30), "X-Forwarded-For: 6.6.6.6\r\n");
    const std::string length = std::to_string(inner.size());
    std::ostringstream chunk_size;
    chunk_size << std::hex << inner.size();
    const std::vector<std::pair<std::string, int>> cases = {
        {"GET " + kFile + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + length + "\r\n\r\n" + inner,
         413},
        {"GET " + kFile + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
             chunk_size.str() + "\r\n" + inner + "\r\n0\r\n\r\n",
         413},
        {"GET " + kFile + " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: " + length +
             "\r\n\r\n" + inner,
         400},
        {"GET " + kFile + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + length +
             "\r\nTransfer-Encoding: chunked\r\n\r\n" + inner,
         400},
    };
    for (const auto& [request, status] : cases) {
        Connection connection(port);
        ASSERT_TRUE(connection.Send(request));
        const auto answer = connection.Read();
        ASSERT_TRUE(answer) << request;
        EXPECT_EQ(answer->status, status) << request;
        EXPECT_TRUE(connection.ClosedWithin(10s)) << request;
    }
    EXPECT_EQ(RecordsFile(port, 1), ">*<" + FreePlaces(10));
    EXPECT_TRUE(StoredRows(tmp.Path() / "data").empty());
    EXPECT_EQ(server.Log().find("game_save"), std::string::npos) << server.Log();
}

TEST(ServerDefence, PipelinedRequestsAreAnsweredInOrder)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data");
    Connection connection(server.port());
    // In one write: the submission is stored before the file after it is read.
    ASSERT_TRUE(connection.Send(GetRequest(kFile) + GetRequest(SubmitTarget(1, "Piped", 30)) +
                                GetRequest(kFile) + GetRequest("/nowhere")));
    std::vector<HttpAnswer> answers;
    while (answers.size() < 4) {
        auto answer = connection.Read();
        ASSERT_TRUE(answer) << answers.size();
        answers.push_back(*answer);
    }
    EXPECT_EQ(answers[0].body, ">*<" + FreePlaces(10));
    EXPECT_EQ(answers[1].body, "OK\n");
    EXPECT_EQ(answers[2].body, ">*<Piped>*<30>*<" + FreePlaces(9));
    EXPECT_EQ(answers[3].status, 404);
    // And the connection goes on.
    ASSERT_TRUE(connection.Send(GetRequest(kFile)));
    EXPECT_TRUE(connection.Read());
}

TEST(ServerDefence, CapsConnectionsPerAddressAndInAll)
{
    TempDir tmp;
    ServerProcess server(
        tmp.Path() / "data",
        {"--max-connections", "6", "--max-connections-per-address", "3", "--header-timeout", "60"});
    const int port = server.port();
    // A connection that has been answered once is surely counted; one that has begun its next
    // request is not idle, so no newcomer may take its place.
    const auto open = [&](const std::string& from) {
        Connection connection(port, from);
        EXPECT_TRUE(connection.Send(GetRequest(kFile) + "GET "));
        const auto answer = connection.Read();
        return std::pair(std::move(connection), answer ? answer->status : 0);
    };
    // Until it is let in: a connection just closed gives its place back a moment later.
    const auto open_when_free = [&](const std::string& from) {
        const auto deadline = Clock::now() + 10s;
        for (;;) {
            auto opened = open(from);
            if (opened.second == 200 || Clock::now() > deadline) {
                return opened;
            }
        }
    };
    std::list<Connection> held;
    for (int i = 0; i < 3; ++i) {
        auto [connection, status] = open("127.0.0.2");
        ASSERT_EQ(status, 200) << i;
        held.push_back(std::move(connection));
    }
    auto [fourth, refused] = open("127.0.0.2");
    EXPECT_EQ(refused, 503);
    EXPECT_TRUE(fourth.ClosedWithin(10s));
    for (const char* from : {"127.0.0.3", "127.0.0.3", "127.0.0.4"}) {
        // The start-up probe from 127.0.0.1 may still hold a place for a moment.
        auto [connection, status] = open_when_free(from);
        ASSERT_EQ(status, 200) << from;
        held.push_back(std::move(connection));
    }
    EXPECT_EQ(open("127.0.0.5").second, 503);  // six open in all

    held.pop_front();  // one from 127.0.0.2 closes
    EXPECT_EQ(open_when_free("127.0.0.2").second, 200);
    EXPECT_NE(server.WaitForLogLine("127.0.0.2 - - 503"), "");
    EXPECT_NE(server.WaitForLogLine("127.0.0.5 - - 503"), "");
}

// A few hundred clients send a request's header a byte at a time and a hundred kept-alive ones
// sit idle: ordinary requests are all answered before the slow ones are cut off.
TEST(ServerDefence, SlowClientsHoldUpNobody)
{
    TempDir tmp;
    constexpr auto kHeaderTimeout = 3s;
    ServerProcess server(tmp.Path() / "data", {"--header-timeout", "3", "--idle-timeout", "60",
                                               "--max-connections-per-address", "0"});
    const int port = server.port();
    const std::string request = GetRequest(kFile);
    const std::string expected = ">*<" + FreePlaces(10);

    std::vector<Connection> idle;
    for (int i = 0; i < 100; ++i) {
        idle.emplace_back(port);
        ASSERT_TRUE(idle.back().Send(request));
        ASSERT_TRUE(idle.back().Read());
    }
    const auto started = Clock::now();
    std::vector<Connection> slow;
    for (int i = 0; i < 300; ++i) {
        slow.emplace_back(port);
    }
    // The slow clients never finish: the empty line that ends the header is never sent.
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        for (std::size_t at = 0; at + 4 < request.size() && !done; ++at) {
            for (auto& connection : slow) {
                connection.SendSome(request.substr(at, 1));
            }
            std::this_thread::sleep_for(20ms);  // the pace of a slow client
        }
    });

    std::vector<double> latencies_ms;
    for (int i = 0; i < 30; ++i) {
        const auto sent = Clock::now();
        const auto answer = Get(port, kFile);
        latencies_ms.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->body, expected);
    }
    const auto answered = Clock::now();
    std::sort(latencies_ms.begin(), latencies_ms.end());
    std::cout << "ordinary GETs with 300 slow and 100 idle clients: median "
              << latencies_ms[latencies_ms.size() / 2] << " ms, worst " << latencies_ms.back()
              << " ms\n";
    ASSERT_LT(answered - started, kHeaderTimeout) << "the GETs were not all answered in time";
    for (auto& connection : slow) {
        EXPECT_FALSE(connection.ClosedWithin(0ms)) << "a slow client was cut off early";
    }

    // The header time-out then cuts the slow ones off, and their log lines say who they were.
    std::size_t cut = 0;
    for (auto& connection : slow) {
        const auto left = started + kHeaderTimeout + 10s - Clock::now();
        cut += connection.ClosedWithin(std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max<Clock::duration>(left, 0s)));
    }
    done = true;
    trickle.join();
    EXPECT_EQ(cut, slow.size());
    EXPECT_NE(server.WaitForLogLine("127.0.0.1 GET /internet/one/records_1.dat 408"), "");
    // The idle ones are still there and still served.
    for (auto& connection : idle) {
        ASSERT_TRUE(connection.Send(request));
        const auto answer = connection.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, expected);
    }
}

TEST(ServerDefence, SigtermEndsAtOnceWhateverClientsDo)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::chrono::milliseconds stop_time{};
    {
        ServerProcess server(data, {"--header-timeout", "60", "--idle-timeout", "60"});
        const int port = server.port();
        ASSERT_EQ(Submit(port, 1, "Acknowledged", 30), 200);
        Connection slow(port);
        ASSERT_TRUE(slow.Send("GET /internet/one/rec"));
        Connection idle(port);
        ASSERT_TRUE(idle.Send(GetRequest(kFile)));
        ASSERT_TRUE(idle.Read());
        Connection unread(port);  // asks and asks and never reads
        std::string many;
        for (int i = 0; i < 2000; ++i) {
            many += GetRequest(kFile);
        }
        unread.SendSome(many);

        const auto sent = Clock::now();
        EXPECT_EQ(server.StopWith(SIGTERM), 0);
        stop_time = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    }
    std::cout << "exit after SIGTERM with slow, idle and unread clients: " << stop_time.count()
              << " ms\n";
    // The slow client alone would hold a waiting server for a minute.
    EXPECT_LT(stop_time, 10s);
    ServerProcess restarted(data);
    EXPECT_EQ(Names(RecordsFile(restarted.port(), 1)).front(), "Acknowledged");
}

}  // namespace
}  // namespace tavernix::records::testing
