#include "app/Session.h"

#include "app/AnswerHead.h"
#include "app/RequestLine.h"
#include "app/Router.h"
#include "core/Network.h"

#include <array>
#include <limits>
#include <optional>

// clang-format off
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
// clang-format on

namespace tavernix::records::front {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using namespace std::chrono_literals;

// The request line and the header together; past it, 414 or 431.
constexpr std::uint32_t kHeaderLimit = 8 * 1024;
// After a refusal, what the client still sends is read and dropped for a moment, so that the
// answer reaches it instead of being lost to a reset.
constexpr std::size_t kLingerBytes = 64 * 1024;
constexpr auto kLingerTime = 1s;
// While the server itself works on a request, the client is not timed.
constexpr auto kNoDeadline = Clock::time_point::max();

Answer Compute(RecordsService& service, const Request& request)
{
    try {
        return AnswerRequest(service, request);
    } catch (const std::exception& e) {
        LogProblem(std::string("request failed: ") + e.what());
    }
    return TextAnswer(500, "internal error");
}

// All X-Forwarded-For lines as one list.
std::string ForwardedFor(const http::request_parser<http::empty_body>::value_type& header)
{
    std::string list;
    const auto [first, last] = header.equal_range("X-Forwarded-For");
    for (auto it = first; it != last; ++it) {
        if (!list.empty()) {
            list += ',';
        }
        list += it->value();
    }
    return list;
}

}  // namespace

// One connection. Pipelined requests are answered in order because only one is in hand at a
// time, and the next is not read before the answer has left, so a client that does not read
// holds no more than one answer and the socket's bounded send buffer.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Socket socket, std::string peer, ConnectionLimits::Slot slot, Loop& loop,
            const Shared& shared)
        : socket_(std::move(socket)), buffer_(kHeaderLimit), peer_(std::move(peer)),
          counted_peer_(CountedAddress(peer_, shared.settings.ipv6_prefix)), slot_(std::move(slot)),
          loop_(loop), shared_(shared), born_(Clock::now())
    {
    }

    // The first request's header is timed from the connection.
    void Start()
    {
        slot_.OnEvict([weak = weak_from_this(), &loop = loop_] {
            asio::post(loop.context, [weak] {
                if (const auto self = weak.lock()) {
                    self->Evict();
                }
            });
        });
        AwaitRequest(born_ + shared_.settings.header_timeout);
    }

    // Called by the sweep; true when the time was up and the socket is closed.
    bool CloseIfLate(Clock::time_point now)
    {
        if (now < deadline_) {
            return false;
        }
        Close();
        return true;
    }

    // A newcomer at the connection cap took this connection's slot while it was idle.
    void Evict() { Close(); }

private:
    // Every asynchronous step starts here: it has until `deadline`, after which the sweep closes
    // the socket and the step ends with an error.
    template <class Start> void Step(Clock::time_point deadline, Start&& start)
    {
        deadline_ = deadline;
        start();
    }

    void Close()
    {
        late_ = true;
        beast::error_code ignored;
        socket_.close(ignored);
    }

    const FrontSettings& Settings() const { return shared_.settings; }

    // Waits for a request's first byte; meanwhile the slot is up for taking.
    void AwaitRequest(Clock::time_point until)
    {
        if (buffer_.size() > 0) {
            ReadHeader(Clock::now() + Settings().header_timeout);  // pipelined: begun already
            return;
        }
        slot_.MarkIdle();
        Step(until, [this] {
            socket_.async_read_some(
                buffer_.prepare(kHeaderLimit),
                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                    self->slot_.MarkBusy();
                    if (ec) {
                        return;
                    }
                    self->buffer_.commit(n);
                    // Later requests get their header time from their first byte.
                    self->ReadHeader(self->requests_ == 0
                                         ? self->deadline_
                                         : Clock::now() + self->Settings().header_timeout);
                });
        });
    }

    void ReadHeader(Clock::time_point until)
    {
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        // Bodies are refused by what the header says, never read: no limit of the parser's own.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        Step(until, [this] {
            http::async_read_header(
                socket_, buffer_, *parser_,
                [self = shared_from_this()](beast::error_code ec, std::size_t header_bytes) {
                    self->OnHeader(ec, header_bytes);
                });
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
        ++requests_;
        const auto now = Clock::now();
        const bool proxied = !Settings().trusted_proxies.empty();
        client_ = proxied ? ClientAddress(peer_, ForwardedFor(header), Settings().trusted_proxies)
                          : peer_;
        Request request{header.method_string(), OriginForm(header.target()),
                        proxied ? CountedAddress(client_, Settings().ipv6_prefix) : counted_peer_,
                        now};
        // HTTP/1.1 needs exactly one Host; two could be read differently by a proxy and here.
        const std::size_t hosts = header.count(http::field::host);
        if (hosts > 1 || (hosts == 0 && header.version() >= 11)) {
            Send(TextAnswer(400, "a request needs one Host header"), header.target(), false);
            return;
        }
        // Nothing in a body is ever read, so nothing in one is ever executed.
        if (parser_->chunked() || header.count(http::field::transfer_encoding) != 0 ||
            parser_->content_length().value_or(0) > 0) {
            Send(TextAnswer(413, "request bodies are not accepted"), header.target(), false);
            return;
        }
        // Kept alive no longer than nginx keeps its clients, so no client holds a slot for ever.
        const bool keep_alive = parser_->keep_alive() &&
                                requests_ < Settings().keepalive_requests &&
                                now - born_ < Settings().keepalive_time;
        if (!IsSubmission(request.target)) {
            Send(Compute(shared_.service, request), header.target(), keep_alive);
            return;
        }
        // The parser, and so the views in the request, stay untouched until the answer is sent.
        Step(kNoDeadline, [this, request, keep_alive] {
            shared_.submissions.Push(
                request, [self = shared_from_this(), keep_alive](Answer answer) {
                    asio::post(self->socket_.get_executor(),
                               [self, keep_alive, answer = std::move(answer)] {
                                   self->Send(answer, self->parser_->get().target(), keep_alive);
                               });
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
        client_ = peer_;
        Write(TextAnswer(status, text), method, target, false);
    }

    void Send(const Answer& answer, std::string_view target, bool keep_alive)
    {
        Write(answer, parser_->get().method_string(), target, keep_alive);
    }

    void Write(const Answer& answer, std::string_view method, std::string_view target,
               bool keep_alive)
    {
        loop_.log.Add(RequestLogLine(client_, method, target, answer.status));
        if (late_) {
            return;  // the answer came after the connection's time was up
        }
        head_ = AnswerHead(answer, keep_alive);
        body_ = answer.headers_only ? nullptr : answer.body;
        const std::array<asio::const_buffer, 2> buffers = {
            asio::buffer(head_), body_ ? asio::buffer(*body_) : asio::const_buffer()};
        // An answer the client does not take within the idle time-out ends the connection.
        Step(Clock::now() + Settings().idle_timeout, [this, &buffers, keep_alive] {
            asio::async_write(
                socket_, buffers,
                [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
                    self->body_.reset();
                    if (ec) {
                        return;
                    }
                    if (keep_alive) {
                        self->AwaitRequest(Clock::now() + self->Settings().idle_timeout);
                    } else {
                        self->Linger();
                    }
                });
        });
    }

    void Linger()
    {
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        buffer_.clear();
        Step(Clock::now() + kLingerTime, [this] { Discard(0); });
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
    std::string counted_peer_;
    std::string client_;  // as logged: the peer, or the client a trusted proxy names
    ConnectionLimits::Slot slot_;
    Loop& loop_;
    const Shared& shared_;
    Clock::time_point born_;
    std::size_t requests_ = 0;
    Clock::time_point deadline_ = kNoDeadline;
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
    sweeper.async_wait([this](boost::system::error_code ec) {
        if (!ec) {
            Sweep();
        }
    });
}

void StartSession(Socket socket, std::string peer, ConnectionLimits::Slot slot, Loop& loop,
                  const Shared& shared)
{
    asio::post(loop.context, [socket = std::move(socket), peer = std::move(peer),
                              slot = std::move(slot), &loop, &shared]() mutable {
        auto session = std::make_shared<Session>(std::move(socket), std::move(peer),
                                                 std::move(slot), loop, shared);
        loop.sessions.push_back(session);
        session->Start();
    });
}

}  // namespace tavernix::records::front
