// Latency of ordinary records-file GETs while many clients hang on the server: some send a
// request's header a byte at a time and never finish it (reconnecting when cut off), some keep
// an idle kept-alive connection. Prints the GETs' latency percentiles.
//
// Usage: records_slow_clients PORT [SLOW [IDLE [GETS]]]   (defaults 1000, 200, 2000)
// The slow and idle clients come from 127.0.1.x, 100 to an address; the GETs from 127.0.0.2.
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kRequest =
    "GET /internet/one/records_1.dat HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: load\r\n\r\n";

// Binding to the given source address gives each client its own loopback address; any bind or
// connect failure ends the whole process.
int Connect(int port, const std::string& from, bool blocking)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        std::perror("connect");
        std::exit(1);
    }
    // Slow clients are non-blocking, so the trickle thread never stalls on one of them.
    if (!blocking) {
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    return fd;
}

// Reads one answer (header and Content-Length body); false on close or after 10 s.
bool ReadAnswer(int fd)
{
    std::string got;
    char buffer[4096];
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        const auto end = got.find("\r\n\r\n");
        if (end != std::string::npos) {
            // 16 is the length of "Content-Length: "; stoul reads the digits that follow and stops
            // at the line's end.
            const auto at = got.find("Content-Length: ");
            const std::size_t length =
                at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
            // The answer is whole once the header, its four-byte end and the body have arrived.
            if (got.size() >= end + 4 + length) {
                return got.compare(0, 12, "HTTP/1.1 200") == 0;
            }
        }
        pollfd p{fd, POLLIN, 0};
        // Polling for 100 ms at a time lets the 10 s deadline be rechecked.
        if (::poll(&p, 1, 100) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
}

std::string HangerAddress(int i) { return "127.0.1." + std::to_string(1 + i / 100); }

struct Slow {
    int fd;
    std::size_t sent;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PORT [SLOW [IDLE [GETS]]]\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int slow_count = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int idle_count = argc > 3 ? std::atoi(argv[3]) : 200;
    const int gets = argc > 4 ? std::atoi(argv[4]) : 2000;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // The soft descriptor limit is raised to the hard one, since each client holds a descriptor.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    std::vector<int> idle;
    for (int i = 0; i < idle_count; ++i) {
        // Each idle client is first served one full request, then its kept-alive connection is
        // left open.
        const int fd = Connect(port, HangerAddress(i), true);
        if (::send(fd, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) < 0 || !ReadAnswer(fd)) {
            std::fprintf(stderr, "an idle client was not served\n");
            return 1;
        }
        idle.push_back(fd);
    }
    std::vector<Slow> slow;
    for (int i = 0; i < slow_count; ++i) {
        // Slow clients take the indices after the idle ones, so their addresses continue the same
        // numbering.
        slow.push_back({Connect(port, HangerAddress(idle_count + i), false), 0});
    }

    // One byte per slow client every 100 ms, never the header's end; a new connection for each
    // one the server cuts off.
    std::atomic<bool> done = false;
    std::atomic<int> reconnects = 0;
    std::thread trickle([&] {
        while (!done) {
            const auto round = Clock::now();
            for (std::size_t i = 0; i < slow.size(); ++i) {
                Slow& s = slow[i];
                char drop[512];
                // Anything the server sends is drained without waiting; 0 means it closed, and an
                // error other than EAGAIN means the connection failed.
                const ssize_t got = ::recv(s.fd, drop, sizeof drop, MSG_DONTWAIT);
                const bool closed = got == 0 || (got < 0 && errno != EAGAIN);
                // kRequest ends with the four bytes that close the header, so when sent reaches
                // size minus 4 the client reconnects instead of sending them.
                if (closed || s.sent + 4 >= kRequest.size()) {
                    ::close(s.fd);
                    s = {Connect(port, HangerAddress(idle_count + static_cast<int>(i)), false), 0};
                    ++reconnects;
                }
                // On EAGAIN the byte is not counted and is tried again next round.
                if (::send(s.fd, kRequest.data() + s.sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                    ++s.sent;
                }
            }
            // Sleeping until the round's start plus 100 ms keeps rounds 100 ms apart unless a
            // round itself takes longer.
            std::this_thread::sleep_until(round + 100ms);
        }
    });
    std::this_thread::sleep_for(1s);  // every slow client has begun

    std::vector<double> latencies;
    int failed = 0;
    for (int i = 0; i < gets; ++i) {
        const auto start = Clock::now();
        // A new connection per GET, so the measured latency includes connecting.
        const int fd = Connect(port, "127.0.0.2", true);
        const bool ok =
            ::send(fd, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) > 0 && ReadAnswer(fd);
        latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // A failed GET still adds its latency.
        failed += !ok;
        ::close(fd);
        // At most one GET starts every 5 ms.
        std::this_thread::sleep_until(start + 5ms);
    }
    done = true;
    trickle.join();
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
        // The index is q times (n minus 1), truncated: with 2000 GETs, p99 reads index 1979.
        return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))];
    };
    std::printf("%d ordinary GETs (%d failed) with %d slow and %d idle clients (%d slow ones cut "
                "off and replaced): p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                gets, failed, slow_count, idle_count, reconnects.load(), at(0.5), at(0.99),
                latencies.back());
    // The exit status is nonzero if any GET failed.
    return failed == 0 ? 0 : 1;
}
