/*
 * Drives one HTTP session inside the test process over a Unix socket pair, with an asio loop
 * running on a background thread, and checks which status codes it answers to raw request bytes.
 * The fixture builds the records service, submission queue and shared front state on a temporary
 * directory. Exchange hands one end of a fresh socket pair to StartSession, writes the request,
 * half-closes its own end, and collects replies until the session closes or ten seconds pass
 * without data. StatusLines then pulls the three-digit codes out of the collected bytes.
 */
#include "app/Session.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// clang-format off
#include <boost/asio/executor_work_guard.hpp>
// clang-format on

// One session in this process, over a socket pair: what it answers to exactly these bytes.
namespace tavernix::records::front {
namespace {

using namespace std::chrono_literals;

class SessionOverSocketPair : public ::testing::Test {
protected:
    SessionOverSocketPair()
    {
        shared_.settings.header_timeout = 10s;
        loop_.Sweep();
        // guard_ is built before this thread starts, so context.run() does not return while no
        // session has work, and the thread stays up between exchanges.
        thread_ = std::thread([this] { loop_.context.run(); });
    }

    ~SessionOverSocketPair() override
    {
        // The order matters: releasing the guard and stopping the context both let run() return,
        // so the join cannot hang.
        guard_.reset();
        loop_.context.stop();
        thread_.join();
    }

    // Sends `request` from the client's end, says it has nothing more to send, and reads all the
    // session answers until it closes its end.
    std::string Exchange(const std::string& request, const std::string& peer = "127.0.0.1")
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        Socket socket(loop_.context.get_executor());
        // The Unix socket is wrapped as a TCPv4 socket and moved into the session; `peer` is the
        // address the session sees as its client.
        socket.assign(tcp::v4(), ends[0]);
        StartSession(std::move(socket), peer, std::move(*limits_.TryOpen(peer)), loop_, shared_);
        // After the write, SHUT_WR gives the session end-of-file, so a request that ends early is
        // seen as ended rather than left waiting.
        EXPECT_EQ(::write(ends[1], request.data(), request.size()),
                  static_cast<ssize_t>(request.size()));
        ::shutdown(ends[1], SHUT_WR);
        std::string answers;
        char buffer[4096];
        for (;;) {
            pollfd p{ends[1], POLLIN, 0};
            // Stops after ten seconds of silence or a poll error; a read of 0 below means the
            // session has closed its end.
            if (::poll(&p, 1, 10'000) <= 0) {
                break;
            }
            const ssize_t n = ::read(ends[1], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            answers.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(ends[1]);
        return answers;
    }

    testing::TempDir tmp_;
    RecordsService service_{tmp_.Path(), ServiceSettings{}};
    SubmissionQueue submissions_{service_};
    Shared shared_{service_, FrontSettings{}, submissions_};
    ConnectionLimits limits_{100, 0};
    Loop loop_{10ms};
    asio::executor_work_guard<Executor> guard_ =
        asio::make_work_guard(loop_.context.get_executor());
    std::thread thread_;
};

// The status lines of `answers`, in order.
std::vector<std::string> StatusLines(const std::string& answers)
{
    std::vector<std::string> lines;
    for (auto at = answers.find("HTTP/1.1 "); at != std::string::npos;
         at = answers.find("HTTP/1.1 ", at + 1)) {
        // Takes the three characters after the 9-character "HTTP/1.1 ", so "HTTP/1.1 404 Not
        // Found" gives "404"; resuming the search at at+1 finds each status line once.
        lines.push_back(answers.substr(at + 9, 3));
    }
    return lines;
}

TEST_F(SessionOverSocketPair, AnswersWhatItReads)
{
    const std::string file = "/internet/one/records_1.dat";
    struct Case {
        std::string why;
        std::string request;
        std::vector<std::string> statuses;
    };
    // Each case runs over its own socket pair, and the expected statuses are listed in the order
    // the answers arrive.
    const std::vector<Case> cases = {
        {"one GET", "GET " + file + " HTTP/1.1\r\nHost: h\r\n\r\n", {"200"}},
        {"pipelined, in order",
         "GET /nowhere HTTP/1.1\r\nHost: h\r\n\r\nGET " + file + " HTTP/1.1\r\nHost: h\r\n\r\n",
         {"404", "200"}},
        {"absolute form", "GET http://h" + file + " HTTP/1.1\r\nHost: h\r\n\r\n", {"200"}},
        {"HTTP/1.0 needs no Host", "GET " + file + " HTTP/1.0\r\n\r\n", {"200"}},
        {"no Host, and what follows is never read",
         "GET " + file + " HTTP/1.1\r\n\r\nGET " + file + " HTTP/1.1\r\nHost: h\r\n\r\n",
         {"400"}},
        {"two Hosts", "GET " + file + " HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", {"400"}},
        {"a body", "GET " + file + " HTTP/1.1\r\nHost: h\r\nContent-Length: 1\r\n\r\nx", {"413"}},
        {"garbage", "\x01\x02\r\n\r\n", {"400"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusLines(Exchange(c.request)), c.statuses) << c.why;
    }
}

TEST_F(SessionOverSocketPair, ClosesAfterItsRequestCap)
{
    // With a cap of 3, the five pipelined requests get only three 200s; the output must contain
    // Connection: close and end with level 2's file, so nothing follows the third answer.
    shared_.settings.keepalive_requests = 3;
    std::string requests;
    for (int i = 0; i < 5; ++i) {
        requests += "GET /internet/one/records_2.dat HTTP/1.1\r\nHost: h\r\n\r\n";
    }
    const std::string answers = Exchange(requests);
    EXPECT_EQ(StatusLines(answers), (std::vector<std::string>{"200", "200", "200"}));
    EXPECT_TRUE(answers.ends_with(*service_.File(2)));
    EXPECT_NE(answers.find("Connection: close"), std::string::npos);
}

}  // namespace
}  // namespace tavernix::records::front
