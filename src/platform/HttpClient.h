#pragma once

#include <QString>

// The transfer control: a synchronous fetch of an address as text.
// Any failure (refused, unreachable, non-2xx status, time-out, cancel, oversized body)
// gives an empty text. Bodies are decoded from Windows-1251.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual bool StillExecuting() const = 0;
    virtual void Cancel() = 0;
    // Sent once: never again, not even when the connection closes before any answer, so
    // a record cannot reach the server twice.
    virtual QString OpenURL(const QString& url) = 0;
};
