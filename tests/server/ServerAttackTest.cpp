#include "RecordsClient.h"
#include "ServerProcess.h"
#include "TempDir.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <list>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>

// What a determined attacker tries on the real server: running it out of descriptors, pinning
// kernel memory with clients that never read, holding every slot with kept-alive connections.
namespace tavernix::records::testing {
namespace {

using Clock = std::chrono::steady_clock;
const std::string kLevelOne = "/internet/one/records_1.dat";

// "TCP: ... mem N" of /proc/net/sockstat: the kernel's TCP buffers in all, in bytes.
long long KernelTcpBytes()
{
    std::ifstream sockstat("/proc/net/sockstat");
    for (std::string line; std::getline(sockstat, line);) {
        if (line.rfind("TCP:", 0) != 0) {
            continue;
        }
        std::istringstream fields(line);
        for (std::string word; fields >> word;) {
            long long pages = 0;
            if (word == "mem" && fields >> pages) {
                return pages * 4096;
            }
        }
    }
    return -1;
}

// The n-th of `count` client addresses spread over 127.0.1.x, a few dozen connections each.
std::string SourceAddress(int n) { return "127.0.1." + std::to_string(1 + n % 8); }

// Whether an ordinary GET is answered 200 within `budget`, asking again after each refusal.
bool ServedWithin(int port, std::chrono::seconds budget)
{
    const auto deadline = Clock::now() + budget;
    while (Clock::now() < deadline) {
        const auto answer = Get(port, kLevelOne);
        if (answer && answer->status == 200) {
            return true;
        }
    }
    return false;
}

TEST(UnderAttack, ClientsThatNeverReadPinLittleKernelMemory)
{
    constexpr int kClients = 310;
    constexpr long long kBudget = 100'000'000;
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--idle-timeout", "120"});
    const long long before = KernelTcpBytes();
    ASSERT_GT(before, -1);

    std::vector<Connection> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back(server.port(), SourceAddress(i), 4096);
    }
    std::string block;
    while (block.size() < 64 * 1024) {
        block += GetRequest(kLevelOne);
    }
    // Pipelines GETs on every connection, as fast as each takes them, until none takes more
    // for a while: the server has stopped reading them because its answers are not taken. Each
    // goes on where it stopped in the block of whole requests, so no request breaks.
    std::vector<std::size_t> sent(kClients, 0);
    const auto deadline = Clock::now() + 30s;
    for (;;) {
        std::vector<pollfd> waiting;
        for (int i = 0; i < kClients; ++i) {
            while (const std::size_t n = clients[i].Push(block.substr(sent[i] % block.size()))) {
                sent[i] += n;
            }
            waiting.push_back({clients[i].Fd(), POLLOUT, 0});
        }
        if (::poll(waiting.data(), waiting.size(), 2000) == 0 || Clock::now() > deadline) {
            break;
        }
    }
    const long long grown = KernelTcpBytes() - before;
    std::size_t least = sent.front();
    for (const std::size_t s : sent) {
        least = std::min(least, s);
    }
    std::cout << kClients << " clients that never read pinned " << grown / 1'000'000
              << " MB of kernel TCP memory (budget " << kBudget / 1'000'000 << " MB); each sent "
              << least / 1024 << " KiB of requests at least; server resident "
              << server.ResidentKiB() / 1024 << " MiB\n";
    EXPECT_GT(least, 16u * 1024) << "the flood did not reach every connection";
    EXPECT_LT(grown, kBudget);
    // Ordinary clients are still served.
    EXPECT_EQ(Get(server.port(), kLevelOne).value_or(HttpAnswer{}).status, 200);
}

TEST(UnderAttack, AnAnswerNobodyTakesEndsTheConnection)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--idle-timeout", "0.5"});
    Connection client(server.port(), "127.0.0.2", 4096);
    std::string block;
    while (block.size() < 256 * 1024) {
        block += GetRequest(kLevelOne);
    }
    std::size_t sent = 0;
    while (const std::size_t n = client.Push(block.substr(sent % block.size()))) {
        sent += n;
    }
    ASSERT_GT(sent, 0u);
    // Its answers stay unsent past the idle time-out: the server gives up on it (seen without
    // reading a byte, which would take the answers).
    pollfd hang_up{client.Fd(), POLLRDHUP, 0};
    ASSERT_EQ(::poll(&hang_up, 1, 20'000), 1);
    EXPECT_NE(hang_up.revents & (POLLRDHUP | POLLHUP | POLLERR), 0);
    EXPECT_EQ(server.Log().find(" 400\n"), std::string::npos) << "the stream of requests broke";
}

TEST(UnderAttack, KeptAliveConnectionsGiveWayToNewClients)
{
    constexpr int kHeld = 300;
    constexpr int kNew = 20;
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--max-connections", std::to_string(kHeld)});
    // Each held connection has been answered once and waits, kept alive, for its next request.
    std::vector<Connection> held;
    for (int i = 0; i < kHeld; ++i) {
        held.emplace_back(server.port(), SourceAddress(i));
        ASSERT_TRUE(held.back().Send(GetRequest(kLevelOne)));
    }
    for (auto& connection : held) {
        const auto answer = connection.Read();
        ASSERT_TRUE(answer && answer->status == 200);
    }
    // The newcomers stay, each taking a slot for good.
    int answered = 0;
    std::vector<Connection> newcomers;
    for (int i = 0; i < kNew; ++i) {
        newcomers.emplace_back(server.port(), "127.0.2." + std::to_string(1 + i));
        ASSERT_TRUE(newcomers.back().Send(GetRequest(kLevelOne)));
        const auto answer = newcomers.back().Read();
        answered += answer && answer->status == 200 ? 1 : 0;
    }
    std::cout << answered << " of " << kNew << " new clients answered with " << kHeld
              << " kept-alive connections holding every slot\n";
    EXPECT_EQ(answered, kNew);
    // As many held connections gave way as newcomers came, and no more.
    std::size_t closed = 0;
    std::vector<bool> gone(held.size(), false);
    const auto deadline = Clock::now() + 10s;
    while (closed < kNew && Clock::now() < deadline) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (!gone[i] && held[i].ClosedWithin(0ms)) {
                gone[i] = true;
                ++closed;
            }
        }
    }
    EXPECT_EQ(closed, static_cast<std::size_t>(kNew));
    // The others are still served.
    const auto kept = std::find(gone.begin(), gone.end(), false) - gone.begin();
    EXPECT_TRUE(held[kept].Send(GetRequest(kLevelOne)));
    const auto last = held[kept].Read();
    EXPECT_TRUE(last && last->status == 200);
}

TEST(UnderAttack, OutOfDescriptorsNewClientsHearAtOnce)
{
    TempDir tmp;
    // Far fewer descriptors than the default connection cap wants.
    ServerProcess server(tmp.Path() / "data", {"--header-timeout", "60"}, 128);
    const std::string warning = server.WaitForLogLine("files may be open");
    ASSERT_NE(warning, "") << server.Log();
    const auto at = warning.find("capped at ");
    ASSERT_NE(at, std::string::npos) << warning;
    const int cap = std::stoi(warning.substr(at + 10));
    EXPECT_LT(cap, 128);
    EXPECT_GT(cap, 8);

    // Connections in the middle of a request, from several addresses, fill every slot: each is
    // answered once (so surely counted) with its next request already begun.
    std::list<Connection> busy;
    for (int i = 0; i < cap; ++i) {
        busy.emplace_back(server.port(), SourceAddress(i));
        ASSERT_TRUE(busy.back().Send(GetRequest(kLevelOne) + "GET " + kLevelOne + " HTTP/1.1\r\n"));
    }
    for (auto& connection : busy) {
        ASSERT_TRUE(connection.Read());
    }
    const auto refused = Get(server.port(), kLevelOne);
    ASSERT_TRUE(refused) << "a client was left waiting";
    EXPECT_EQ(refused->status, 503);
    for (int i = 0; i < 3; ++i) {
        const auto answer = Get(server.port(), kLevelOne);
        ASSERT_TRUE(answer) << "a client was left waiting";
        EXPECT_EQ(answer->status, 503);
    }
    // One finishes its request and closes: its place is free at once.
    ASSERT_TRUE(busy.front().Send("Host: h\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(busy.front().Read());
    busy.pop_front();
    EXPECT_TRUE(ServedWithin(server.port(), 20s));
}

TEST(UnderAttack, OutOfDescriptorsItShedsAndResumes)
{
    TempDir tmp;
    ServerProcess server(tmp.Path() / "data", {"--header-timeout", "60"});
    // Fewer descriptors than the cap it started with, as if something else had taken them.
    const rlimit few{48, 48};
    ASSERT_EQ(::prlimit(server.pid(), RLIMIT_NOFILE, &few, nullptr), 0);

    // Connections answered once and in the middle of their next request, until a newcomer is
    // turned away for want of a descriptor.
    std::list<Connection> busy;
    std::optional<HttpAnswer> last;
    while (busy.size() < 64) {
        busy.emplace_back(server.port(), SourceAddress(static_cast<int>(busy.size())));
        ASSERT_TRUE(busy.back().Send(GetRequest(kLevelOne) + "GET " + kLevelOne + " HTTP/1.1\r\n"));
        last = busy.back().Read();
        ASSERT_TRUE(last) << "a client was left waiting";
        if (last->status == 503) {
            busy.pop_back();
            break;
        }
    }
    ASSERT_EQ(last->status, 503) << "never ran out with " << busy.size() << " open";
    const auto warnings = [&server] {
        std::size_t n = 0;
        for (const auto& line : server.LogLines()) {
            n += line.find("warning: out of file descriptors") != std::string::npos;
        }
        return n;
    };
    EXPECT_NE(server.WaitForLogLine("warning: out of file descriptors"), "");
    // Refused at once, every one, and said once, not at every refusal.
    for (int i = 0; i < 3; ++i) {
        const auto answer = Get(server.port(), kLevelOne);
        ASSERT_TRUE(answer) << "a client was left waiting";
        EXPECT_EQ(answer->status, 503);
    }
    EXPECT_EQ(warnings(), 1u) << server.Log();
    // One closes: the next client is served.
    busy.pop_front();
    EXPECT_TRUE(ServedWithin(server.port(), 20s));
}

// Ten submissions a minute per client: how many of twelve, each claiming what `header` says for
// submission i, pass.
int PassedOfTwelve(int port, const std::function<std::string(int)>& header)
{
    int passed = 0;
    for (int i = 0; i < 12; ++i) {
        passed += Submit(port, 1, "p" + std::to_string(i) + "q" + std::to_string(port % 1000), 50,
                         header(i)) == 200;
    }
    return passed;
}

TEST(UnderAttack, ForwardedAddressesAreNotTheClientsChoice)
{
    TempDir tmp;
    {
        ServerProcess server(tmp.Path() / "proxied", {"--trust-proxy"});
        // A proxy that adds its own header line after the client's: the client's lines count
        // for nothing, the proxy's entry for all.
        EXPECT_EQ(PassedOfTwelve(server.port(),
                                 [](int i) {
                                     return "X-Forwarded-For: 6.6.6." + std::to_string(i) +
                                            "\r\nX-Forwarded-For: 10.0.0.1\r\n";
                                 }),
                  10);
        // IPv6 clients of one /64 are one client; another /64 is another.
        EXPECT_EQ(PassedOfTwelve(server.port(),
                                 [](int i) {
                                     return "X-Forwarded-For: 2001:db8:1:2:" +
                                            std::to_string(i + 1) + "::9\r\n";
                                 }),
                  10);
        EXPECT_EQ(Submit(server.port(), 1, "other64", 50, "X-Forwarded-For: 2001:db8:1:3::1\r\n"),
                  200);
    }
    {
        // Only the named proxy's header is read; any other peer counts as itself.
        ServerProcess server(tmp.Path() / "named", {"--trust-proxy", "10.0.0.1"});
        EXPECT_EQ(PassedOfTwelve(server.port(),
                                 [](int i) {
                                     return "X-Forwarded-For: 10.1.1." + std::to_string(i) + "\r\n";
                                 }),
                  10);
        EXPECT_NE(server.WaitForLogLine("127.0.0.1 GET /game_save.php"), "");
    }
}

}  // namespace
}  // namespace tavernix::records::testing
