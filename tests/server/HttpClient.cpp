/*
 * A small blocking HTTP/1.1 client that tests use over IPv4 loopback. A Connection owns one socket
 * bound to a chosen source address, and its send methods range from deadline-bound full sends to
 * single non-blocking attempts. Read gathers received bytes in pending_ until ParseHead finds a
 * whole head and the Content-Length body has arrived. Any bytes past that answer stay in pending_
 * for the next Read. Get opens a connection, sends one GET and reads one answer.
 */
#include "HttpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace tavernix::records::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Negative time left is clamped to 0, so poll returns at once instead of waiting forever as it
// does with -1.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

sockaddr_in LoopbackAddress(const std::string& ip, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton returns 1 only for a valid dotted IPv4 address; 0 or -1 becomes an exception.
    if (inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error("not an IPv4 address: " + ip);
    }
    return address;
}

// Lowercases only ASCII A-Z so that header names can be looked up case-insensitively; every other
// byte is kept as is.
std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The header of `raw` if it is all there: status and fields; its length through the empty line.
std::optional<std::pair<HttpAnswer, std::size_t>> ParseHead(const std::string& raw)
{
    // Without the blank line the head is incomplete, and nullopt tells Read to receive more.
    const auto end = raw.find("\r\n\r\n");
    if (end == std::string::npos) {
        return std::nullopt;
    }
    HttpAnswer answer;
    // Anything but "HTTP/1.x NNN" (such as a socket connected to itself) has status 0.
    if (raw.starts_with("HTTP/1.") && raw.size() > 12) {
        // The status digits sit at offsets 9 to 11, so "HTTP/1.1 200 OK" gives 200. If from_chars
        // fails, the status is left at 0.
        std::from_chars(raw.data() + 9, raw.data() + 12, answer.status);
    }
    // The status line is skipped. A CRLF is known to exist here because "\r\n\r\n" was found.
    std::size_t line = raw.find("\r\n") + 2;
    while (line < end) {
        const auto line_end = raw.find("\r\n", line);
        const std::string field = raw.substr(line, line_end - line);
        const auto colon = field.find(':');
        std::string value = field.substr(colon + 1);
        // Only leading spaces are stripped. A repeated field name overwrites the earlier value on
        // the next line.
        value.erase(0, value.find_first_not_of(' '));
        answer.headers[Lower(field.substr(0, colon))] = value;
        line = line_end + 2;
    }
    // end + 4 counts the blank line too. For "HTTP/1.1 200 OK\r\n\r\n", end is 15 and the head is
    // 19 bytes.
    return std::pair(answer, end + 4);
}

}  // namespace

// An absent header returns an empty string, the same as a header present with an empty value.
std::string HttpAnswer::Header(const std::string& lower_case_name) const
{
    const auto it = headers.find(lower_case_name);
    return it == headers.end() ? std::string() : it->second;
}

// The final "\r\n" ends the head, so each line in extra_headers must already end with its own
// CRLF.
std::string GetRequest(std::string_view target, std::string_view extra_headers)
{
    std::string request = "GET ";
    request += target;
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    request += extra_headers;
    request += "\r\n";
    return request;
}

Connection::Connection(int port, const std::string& from, int buffer_bytes)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        throw std::runtime_error("socket failed");
    }
    // Port 0 lets the kernel pick the source port, while `from` lets a test choose which loopback
    // address the server sees.
    const sockaddr_in source = LoopbackAddress(from, 0);
    const sockaddr_in server = LoopbackAddress("127.0.0.1", port);
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A buffer_bytes of 0 keeps the system defaults, whereas small buffers let a test fill them
    // quickly.
    if (buffer_bytes != 0) {
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &buffer_bytes, sizeof buffer_bytes);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer_bytes, sizeof buffer_bytes);
    }
    // The socket is closed here before throwing, because the destructor does not run for a
    // constructor that throws.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd_);
        throw std::runtime_error("cannot connect to port " + std::to_string(port) + " from " +
                                 from);
    }
}

Connection::~Connection()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The moved-from object is left with fd_ at -1, so its destructor does not close the socket now
// owned here.
Connection::Connection(Connection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_))
{
}

// Keeps sending until every byte is out, waiting for writability within one overall deadline.
// EAGAIN and EINTR are retried, while a timeout, a poll error or a failed send return false.
bool Connection::Send(std::string_view bytes, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!bytes.empty()) {
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, MillisecondsLeft(deadline)) <= 0) {
            return false;
        }
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a single non-blocking attempt whose partial count is discarded. A full buffer (EAGAIN)
// still counts as success, and only other errors return false.
bool Connection::SendSome(std::string_view bytes)
{
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return n >= 0 || errno == EAGAIN || errno == EINTR;
}

// Returns how many bytes the socket accepted in one non-blocking attempt; a full buffer and an
// error both give 0.
std::size_t Connection::Push(std::string_view bytes)
{
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Already-buffered data is parsed before any receive, so a second answer left in pending_ comes
// back without waiting. A true `head` ignores Content-Length, as for a response to HEAD.
std::optional<HttpAnswer> Connection::Read(std::chrono::milliseconds timeout, bool head)
{
    const auto deadline = Clock::now() + timeout;
    char buffer[16384];
    for (;;) {
        if (const auto parsed = ParseHead(pending_)) {
            auto [answer, head_size] = *parsed;
            const std::string length = answer.Header("content-length");
            // A missing Content-Length means an empty body.
            const std::size_t body_size = head || length.empty() ? 0 : std::stoul(length);
            if (pending_.size() >= head_size + body_size) {
                answer.body = pending_.substr(head_size, body_size);
                // Only this answer's bytes are erased, and anything after it stays for the next
                // call.
                pending_.erase(0, head_size + body_size);
                return answer;
            }
        }
        pollfd p{fd_, POLLIN, 0};
        // On a timeout or poll error the partial bytes stay in pending_, and nullopt is returned.
        if (::poll(&p, 1, MillisecondsLeft(deadline)) <= 0) {
            return std::nullopt;
        }
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // A result of 0 means the peer closed before the answer was complete.
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

// Received data is read and dropped, not kept in pending_. The method returns true on end of
// stream or a hard error, and false if the deadline passes while the socket is still open.
bool Connection::ClosedWithin(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    char buffer[16384];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MillisecondsLeft(deadline)) <= 0) {
            return false;
        }
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            return true;
        }
    }
}

// Each call uses a fresh connection that closes on return. A failed socket or connect throws
// runtime_error and becomes nullopt.
std::optional<HttpAnswer> Get(int port, std::string_view target, std::string_view extra_headers)
{
    try {
        Connection connection(port);
        if (!connection.Send(GetRequest(target, extra_headers))) {
            return std::nullopt;
        }
        return connection.Read();
    } catch (const std::runtime_error&) {
        return std::nullopt;  // nobody listens
    }
}

}  // namespace tavernix::records::testing
