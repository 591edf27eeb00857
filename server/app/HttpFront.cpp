#include "app/HttpFront.h"

#include "app/ConnectionLimits.h"
#include "app/EventLoop.h"
#include "app/Session.h"
#include "core/Log.h"
#include "core/Network.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// clang-format off
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/steady_timer.hpp>
// clang-format on

// The listener and its pool of event loops: each connection is accepted straight into the loop
// whose turn it is, or refused over a cap.
namespace tavernix::records {
namespace {

using namespace front;
using namespace std::chrono_literals;

// How often each loop looks for connections past their time; a time-out may run over by this.
constexpr auto kLongestSweep = 250ms;
constexpr auto kShortestSweep = 10ms;
constexpr auto kAcceptRetry = 100ms;
// Every connection's share of kernel memory stays small, whether its client reads or not: a
// fixed send buffer (no autotuning up to megabytes), of which little may wait unsent, and a
// small receive buffer for the requests a client pipelines ahead.
constexpr int kSendBuffer = 32 * 1024;
constexpr int kUnsentLowWater = 8 * 1024;
constexpr int kReceiveBuffer = 32 * 1024;
constexpr std::string_view kBusy = "HTTP/1.1 503 Service Unavailable\r\n"
                                   "Content-Type: text/plain; charset=utf-8\r\n"
                                   "Content-Length: 5\r\n"
                                   "Retry-After: 5\r\n"
                                   "Connection: close\r\n\r\n"
                                   "busy\n";

std::string AddressText(asio::ip::address address)
{
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

void SendBusy(int fd)
{
    [[maybe_unused]] const auto sent =
        ::send(fd, kBusy.data(), kBusy.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

// The accepted connection's peer, from a bare descriptor.
std::string PeerText(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    }
    return text;
}

bool OutOfDescriptors(const boost::system::error_code& ec)
{
    return ec == asio::error::no_descriptors || ec.value() == ENFILE ||
           ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

}  // namespace

struct HttpFront::Impl {
    Impl(RecordsService& service, const std::string& host, int port, const FrontSettings& settings)
        : limits(settings.max_connections, settings.max_connections_per_address),
          shared{service, settings, submissions}, submissions(service)
    {
        const Clock::duration sweep_every = std::clamp<Clock::duration>(
            std::min(settings.header_timeout, settings.idle_timeout) / 10, kShortestSweep,
            kLongestSweep);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            loops.push_back(std::make_unique<Loop>(sweep_every));
        }
        acceptor.emplace(loops.front()->context);
        retry.emplace(loops.front()->context);
        Listen(host, port);
        spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }

    ~Impl()
    {
        if (spare >= 0) {
            ::close(spare);
        }
    }

    void Listen(const std::string& host, int port)
    {
        const std::string where = (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                                  ":" + std::to_string(port);
        boost::system::error_code ec;
        tcp::resolver resolver(loops.front()->context);
        const auto found = resolver.resolve(host, std::to_string(port), ec);
        if (ec || found.empty()) {
            throw std::runtime_error("cannot listen on " + where + ": " +
                                     (ec ? ec.message() : "no such address"));
        }
        const tcp::endpoint endpoint = found.begin()->endpoint();
        // SO_REUSEADDR only allows a quick restart; a second server on the port still fails.
        acceptor->open(endpoint.protocol(), ec);
        if (!ec) {
            acceptor->set_option(asio::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            // Set before listening, so that accepted sockets inherit them from the start.
            acceptor->set_option(asio::socket_base::send_buffer_size(kSendBuffer), ec);
            acceptor->set_option(asio::socket_base::receive_buffer_size(kReceiveBuffer), ec);
            ec = {};
            acceptor->bind(endpoint, ec);
        }
        if (!ec) {
            acceptor->listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
        }
    }

    void Accept()
    {
        Loop& loop = *loops[next_loop];
        acceptor->async_accept(loop.context.get_executor(),
                               [this, &loop](boost::system::error_code ec, Socket socket) {
                                   if (ec == asio::error::operation_aborted) {
                                       return;
                                   }
                                   if (OutOfDescriptors(ec)) {
                                       Shed();
                                       return;
                                   }
                                   if (!ec) {
                                       shedding = false;
                                       next_loop = (next_loop + 1) % loops.size();
                                       Hand(std::move(socket), loop);
                                   }
                                   Accept();
                               });
    }

    // No descriptor is left for the connection waiting: the spare one is given up for a moment
    // to take it and answer 503, so that clients hear at once instead of waiting in the backlog,
    // and accepting goes on, to succeed as soon as a descriptor is free.
    void Shed()
    {
        if (!shedding) {
            LogWarning("out of file descriptors: new connections get 503 until one is free");
            shedding = true;
        }
        if (spare >= 0) {
            ::close(spare);
        }
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(acceptor->native_handle(), reinterpret_cast<sockaddr*>(&address),
                                 &length, SOCK_CLOEXEC);
        if (fd >= 0) {
            SendBusy(fd);
            ::close(fd);
            loops.front()->log.Add(RequestLogLine(PeerText(address), "", "", 503));
        }
        spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0 && spare < 0) {
            // Nothing to shed with: wait for a descriptor rather than spin.
            retry->expires_after(kAcceptRetry);
            retry->async_wait([this](boost::system::error_code wait_ec) {
                if (!wait_ec) {
                    Accept();
                }
            });
            return;
        }
        Accept();
    }

    void Hand(Socket socket, Loop& loop)
    {
        boost::system::error_code ec;
        const tcp::endpoint peer_endpoint = socket.remote_endpoint(ec);
        if (ec) {
            return;  // gone already
        }
        std::string peer = AddressText(peer_endpoint.address());
        std::optional<ConnectionLimits::Slot> slot =
            limits.TryOpen(CountedAddress(peer, shared.settings.ipv6_prefix));
        if (!slot) {
            SendBusy(socket.native_handle());
            loops.front()->log.Add(RequestLogLine(peer, "", "", 503));
            return;
        }
        socket.set_option(tcp::no_delay(true), ec);
        const int lowat = kUnsentLowWater;
        ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &lowat, sizeof lowat);
        StartSession(std::move(socket), std::move(peer), std::move(*slot), loop, shared);
    }

    static void Run(asio::io_context& context)
    {
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                LogProblem(std::string("event loop: ") + e.what());
            }
        }
    }

    // Destroyed in reverse: the queue (which holds sessions) before the loops that own their
    // sockets, and the limits that sessions give their slots back to last of all.
    ConnectionLimits limits;
    Shared shared;
    std::vector<std::unique_ptr<Loop>> loops;
    SubmissionQueue submissions;
    std::vector<asio::executor_work_guard<Executor>> guards;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> retry;
    std::size_t next_loop = 0;
    bool shedding = false;
    int spare = -1;  // a descriptor held back to shed with when all others are taken
    std::vector<std::thread> threads;
    bool stopped = false;
};

HttpFront::HttpFront(RecordsService& service, const std::string& host, int port,
                     const FrontSettings& settings)
    : impl_(std::make_unique<Impl>(service, host, port, settings))
{
}

HttpFront::~HttpFront() { Stop(); }

int HttpFront::Port() const { return impl_->acceptor->local_endpoint().port(); }

void HttpFront::Start()
{
    for (auto& loop : impl_->loops) {
        impl_->guards.push_back(asio::make_work_guard(loop->context.get_executor()));
        loop->Sweep();
    }
    impl_->Accept();
    for (auto& loop : impl_->loops) {
        impl_->threads.emplace_back([&context = loop->context] { Impl::Run(context); });
    }
    impl_->threads.emplace_back([this] { impl_->submissions.Run(); });
}

void HttpFront::Stop()
{
    if (impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    for (auto& loop : impl_->loops) {
        loop->context.stop();
    }
    impl_->submissions.Stop();
    for (auto& thread : impl_->threads) {
        thread.join();
    }
    // What the loops logged last, which their stopping kept from being written.
    for (auto& loop : impl_->loops) {
        loop->log.Flush();
    }
}

}  // namespace tavernix::records
