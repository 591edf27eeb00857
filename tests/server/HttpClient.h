#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A small HTTP/1.1 client over plain sockets, so that tests can send exactly the bytes they mean,
// from any loopback address, and see exactly what comes back.
namespace tavernix::records::testing {

using namespace std::chrono_literals;

struct HttpAnswer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string Header(const std::string& lower_case_name) const;
};

// "GET <target> HTTP/1.1" with a Host header and any extra header lines (each ending in "\r\n").
std::string GetRequest(std::string_view target, std::string_view extra_headers = "");

class Connection {
public:
    // Connects to 127.0.0.1:port from the loopback address `from`; throws when it cannot.
    // `buffer_bytes`, when not 0, fixes the socket's own send and receive buffers (a tiny
    // receive window, as a client that does not want to read offers).
    explicit Connection(int port, const std::string& from = "127.0.0.1", int buffer_bytes = 0);
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    Connection(const Connection&) = delete;

    // Everything, waiting while the server reads; false once the server has closed or reset.
    bool Send(std::string_view bytes, std::chrono::milliseconds timeout = 10s);

    // As much as the socket takes right now; false once the server has closed or reset.
    bool SendSome(std::string_view bytes);
    // As much as the socket takes right now: how many bytes (0 when full or closed).
    std::size_t Push(std::string_view bytes);

    int Fd() const { return fd_; }

    // The next answer; nothing when the connection ends first or nothing whole comes in time.
    std::optional<HttpAnswer> Read(std::chrono::milliseconds timeout = 10s, bool head = false);

    // True when the server closes or resets the connection within `timeout` (what it sends
    // before that is read and dropped).
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    int fd_ = -1;
    std::string pending_;
};

// One GET on a fresh connection from 127.0.0.1; nothing when no answer comes.
std::optional<HttpAnswer> Get(int port, std::string_view target,
                              std::string_view extra_headers = "");

}  // namespace tavernix::records::testing
