#pragma once

#include <QString>

// What one request brought back.
struct HttpAnswer {
    // The server's status code; 0 when no answer came: refused, unreachable, time-out,
    // cancel, or bytes that are no HTTP answer.
    int status = 0;
    // The body of a 2xx answer, decoded from Windows-1251; empty for any other answer, and
    // for a body cut off or over the client's limit.
    QString body;
};

// The transfer control: a synchronous fetch of an address.
class HttpClient {
public:
    static constexpr int kOwnTimeout = 0;  // the client's own time-out

    virtual ~HttpClient() = default;
    virtual bool StillExecuting() const = 0;
    virtual void Cancel() = 0;
    // Sent once: never again, not even when the connection closes before any answer, so
    // a record cannot reach the server twice. Waits at most `timeout_ms`.
    virtual HttpAnswer Get(const QString& url, int timeout_ms) = 0;

    // The body of a 2xx answer within the client's own time-out; empty on any failure.
    QString OpenURL(const QString& url) { return Get(url, kOwnTimeout).body; }
};
