#include "app/HttpFront.h"

#include "app/AnswerHead.h"
#include "app/ConnectionLimits.h"
#include "app/RequestLine.h"
#include "app/Router.h"
#include "app/SubmissionQueue.h"
#include "core/Log.h"

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// clang-format off
// Asio of Boost 1.74 uses std::exchange without including <utility>, which C++20 needs.
#include <utility>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/basic_waitable_timer.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
// clang-format on

namespace tavernix::records {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
// Sockets and timers tied to their loop's own executor type, not a type-erased one.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Executor>;

// The request line and the header together; past it, 414 or 431.
constexpr std::uint32_t kHeaderLimit = 8 * 1024;
// After a refusal, what the client still sends is read and dropped for a moment, so that the
// answer reaches it instead of being lost to a reset.
constexpr std::size_t kLingerBytes = 64 * 1024;
constexpr auto kLingerTime = 1s;
// How often each loop looks for connections past their time; a time-out may run over by this.
constexpr auto kLongestSweep = 250ms;
constexpr auto kShortestSweep = 10ms;
constexpr auto kAcceptRetry = 100ms;
constexpr std::size_t kLogBatchBytes = 64 * 1024;
constexpr std::string_view kBusy = "HTTP/1.1 503 Service Unavailable\r\n"
                                   "Content-Type: text/plain; charset=utf-8\r\n"
                                   "Content-Length: 5\r\n"
                                   "Retry-After: 5\r\n"
                                   "Connection: close\r\n\r\n"
                                   "busy\n";

// The request log lines of one event loop, written together once the handlers that are ready
// have run: one write for many requests.
class LogBatch {
public:
    explicit LogBatch(asio::io_context& context) : context_(context) {}

    void Add(const std::string& line)
    {
        if (lines_.empty()) {
            asio::post(context_, [this] { Flush(); });
        }
        lines_ += line;
        if (lines_.size() >= kLogBatchBytes) {
            Flush();
        }
    }

    void Flush()
    {
        WriteLogLines(lines_);
        lines_.clear();
    }

private:
    asio::io_context& context_;
    std::string lines_;
};

class Session;

// An event loop and what belongs to it; run by one thread, so nothing here needs a lock.
struct Loop {
    explicit Loop(Clock::duration sweep_every) : sweep_every(sweep_every) {}

    // Closes the connections whose time is up, again and again until the loop stops.
    void Sweep();

    asio::io_context context{1};
    LogBatch log{context};
    std::vector<std::weak_ptr<Session>> sessions;
    Clock::duration sweep_every;
    Timer sweeper{context.get_executor()};
};

// What every session reads; outlives them all.
struct Shared {
    RecordsService& service;
    FrontSettings settings;
    SubmissionQueue& submissions;
};

std::string AddressText(asio::ip::address address)
{
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

Answer Compute(RecordsService& service, const Request& request)
{
    try {
        return AnswerRequest(service, request);
    } catch (const std::exception& e) {
        LogProblem(std::string("request failed: ") + e.what());
    }
    return TextAnswer(500, "internal error");
}

// One connection: reads a request's header (never a body), answers, and reads the next; pipelined
// requests are answered in order because only one is in hand at a time. Each step has a deadline,
// which its loop's sweep enforces by closing the socket.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Socket socket, std::string peer, ConnectionLimits::Slot slot, Loop& loop,
            const Shared& shared)
        : socket_(std::move(socket)), buffer_(kHeaderLimit), peer_(std::move(peer)),
          slot_(std::move(slot)), loop_(loop), shared_(shared)
    {
    }

    void Start() { ReadHeader(); }

    // Called by the sweep; true when the time was up and the socket is closed.
    bool CloseIfLate(Clock::time_point now)
    {
        if (now < deadline_) {
            return false;
        }
        late_ = true;
        beast::error_code ignored;
        socket_.close(ignored);
        return true;
    }

private:
    void Allow(Clock::duration time) { deadline_ = Clock::now() + time; }

    // A kept-alive connection: the idle time-out until the next request begins.
    void AwaitNext()
    {
        if (buffer_.size() > 0) {
            ReadHeader();  // pipelined: it has begun already
            return;
        }
        Allow(shared_.settings.idle_timeout);
        socket_.async_read_some(buffer_.prepare(kHeaderLimit),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (!ec) {
                                        self->buffer_.commit(n);
                                        self->ReadHeader();
                                    }
                                });
    }

    void ReadHeader()
    {
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        // Bodies are refused by what the header says, never read: no limit of the parser's own.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        Allow(shared_.settings.header_timeout);
        http::async_read_header(
            socket_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t header_bytes) {
                self->OnHeader(ec, header_bytes);
            });
    }

    void OnHeader(beast::error_code ec, std::size_t header_bytes)
    {
        if (late_) {
            if (buffer_.size() > 0 || parser_->got_some()) {
                const RequestLine seen = SeenLine();
                loop_.log.Add(RequestLogLine(peer_, seen.method, seen.target, 408));
            }
            return;
        }
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            RefuseOversized();
            return;
        }
        if (ec && ec.category() == http::make_error_code(http::error::bad_method).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            const RequestLine seen = SeenLine();
            Refuse(400, "malformed request", seen.method, seen.target);
            return;
        }
        if (ec) {
            return;  // the client closed or reset the connection
        }
        const auto& header = parser_->get();
        if (header_bytes > kHeaderLimit) {
            RefuseOversized();
            return;
        }
        Request request{
            header.method_string(), header.target(),
            ClientAddress(peer_, header["X-Forwarded-For"], shared_.settings.trust_proxy),
            Clock::now()};
        // Nothing in a body is ever read, so nothing in one is ever executed.
        if (parser_->chunked() || header.count(http::field::transfer_encoding) != 0 ||
            parser_->content_length().value_or(0) > 0) {
            Send(TextAnswer(413, "request bodies are not accepted"), request, false);
            return;
        }
        const bool keep_alive = parser_->keep_alive();
        if (!IsSubmission(request.target)) {
            Send(Compute(shared_.service, request), request, keep_alive);
            return;
        }
        // No time-out while the server itself works. The parser, and so the views in the
        // request, stay untouched until the answer is sent.
        deadline_ = Clock::time_point::max();
        shared_.submissions.Push(
            request, [self = shared_from_this(), request, keep_alive](Answer answer) {
                asio::post(self->socket_.get_executor(),
                           [self, request, keep_alive, answer = std::move(answer)] {
                               self->Send(answer, request, keep_alive);
                           });
            });
    }

    // The method and target as far as they were read.
    RequestLine SeenLine()
    {
        const auto& header = parser_->get();
        if (!header.target().empty()) {
            return RequestLine{header.method_string(), header.target(), true};
        }
        const auto data = buffer_.data();
        return GuessRequestLine(
            std::string_view(static_cast<const char*>(data.data()), data.size()));
    }

    void RefuseOversized()
    {
        const RequestLine seen = SeenLine();
        const bool long_line = seen.complete ? TargetTooLong(seen.target) : true;
        if (long_line) {
            Refuse(414, "request line too long", seen.method, seen.target);
        } else {
            Refuse(431, "request header too large", seen.method, seen.target);
        }
    }

    void Refuse(int status, std::string_view text, std::string_view method, std::string_view target)
    {
        Send(TextAnswer(status, text), Request{method, target, peer_, {}}, false);
    }

    void Send(const Answer& answer, const Request& request, bool keep_alive)
    {
        loop_.log.Add(
            RequestLogLine(request.client, request.method, request.target, answer.status));
        if (late_) {
            return;  // the answer came after the connection's time was up
        }
        head_ = AnswerHead(answer, keep_alive);
        body_ = answer.headers_only ? nullptr : answer.body;
        const std::array<asio::const_buffer, 2> buffers = {
            asio::buffer(head_), body_ ? asio::buffer(*body_) : asio::const_buffer()};
        // A client gets as long to take an answer as it had to send its request.
        Allow(shared_.settings.header_timeout);
        asio::async_write(
            socket_, buffers,
            [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
                self->body_.reset();
                if (ec) {
                    return;
                }
                if (keep_alive) {
                    self->AwaitNext();
                } else {
                    self->Linger();
                }
            });
    }

    void Linger()
    {
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        Allow(kLingerTime);
        buffer_.clear();
        Discard(0);
    }

    void Discard(std::size_t so_far)
    {
        socket_.async_read_some(
            buffer_.prepare(kHeaderLimit),
            [self = shared_from_this(), so_far](beast::error_code ec, std::size_t n) {
                if (!ec && so_far + n < kLingerBytes) {
                    self->Discard(so_far + n);
                }
            });
    }

    Socket socket_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::string peer_;
    ConnectionLimits::Slot slot_;
    Loop& loop_;
    const Shared& shared_;
    Clock::time_point deadline_ = Clock::time_point::max();
    bool late_ = false;
    std::string head_;
    std::shared_ptr<const std::string> body_;
};

void Loop::Sweep()
{
    const auto now = Clock::now();
    std::erase_if(sessions, [now](const std::weak_ptr<Session>& held) {
        const auto session = held.lock();
        return !session || session->CloseIfLate(now);
    });
    sweeper.expires_after(sweep_every);
    sweeper.async_wait([this](beast::error_code ec) {
        if (!ec) {
            Sweep();
        }
    });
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
    }

    void Listen(const std::string& host, int port)
    {
        const std::string where = (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                                  ":" + std::to_string(port);
        beast::error_code ec;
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
        acceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted) {
                return;
            }
            if (ec) {
                // Out of file descriptors, most likely: wait a moment rather than spin, and say
                // so once, not at every try.
                if (!accept_failing) {
                    LogProblem("cannot accept a connection: " + ec.message());
                }
                accept_failing = true;
                retry->expires_after(kAcceptRetry);
                retry->async_wait([this](beast::error_code wait_ec) {
                    if (!wait_ec) {
                        Accept();
                    }
                });
                return;
            }
            accept_failing = false;
            Hand(std::move(socket));
            Accept();
        });
    }

    // Gives the connection to the next event loop in turn, or refuses it over a cap.
    void Hand(tcp::socket socket)
    {
        beast::error_code ec;
        const tcp::endpoint peer_endpoint = socket.remote_endpoint(ec);
        if (ec) {
            return;  // gone already
        }
        std::string peer = AddressText(peer_endpoint.address());
        std::optional<ConnectionLimits::Slot> slot = limits.TryOpen(peer);
        if (!slot) {
            [[maybe_unused]] const auto sent = ::send(socket.native_handle(), kBusy.data(),
                                                      kBusy.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            loops.front()->log.Add(RequestLogLine(peer, "", "", 503));
            return;
        }
        socket.set_option(tcp::no_delay(true), ec);
        Loop& loop = *loops[next_loop];
        next_loop = (next_loop + 1) % loops.size();
        // Re-homed on the chosen loop, so that no loop ever holds another loop's socket.
        const int fd = socket.release(ec);
        if (ec) {
            return;
        }
        Socket moved(loop.context.get_executor());
        moved.assign(peer_endpoint.protocol(), fd, ec);
        if (ec) {
            ::close(fd);
            return;
        }
        asio::post(loop.context, [this, &loop, socket = std::move(moved), peer = std::move(peer),
                                  slot = std::move(*slot)]() mutable {
            auto session = std::make_shared<Session>(std::move(socket), std::move(peer),
                                                     std::move(slot), loop, shared);
            loop.sessions.push_back(session);
            session->Start();
        });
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
    bool accept_failing = false;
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
