#pragma once

#include "platform/HttpClient.h"

#include <QAbstractSocket>
#include <QPointer>

// A synchronous fetch over a connection of its own, written once: Qt's own HTTP stack sends a
// GET again by itself when the server closes the connection without an answer. While it
// waits the window keeps repainting and the music plays on; the player's input is held back
// and delivered afterwards.
class QtHttpClient final : public HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 60000;
    static constexpr qint64 kMaxBody = 64 * 1024;
    static constexpr qint64 kMaxHead = 16 * 1024;

    explicit QtHttpClient(int timeout_ms = kDefaultTimeoutMs) : timeout_ms_(timeout_ms) {}

    bool StillExecuting() const override { return !socket_.isNull(); }
    void Cancel() override;
    HttpAnswer Get(const QString& url, int timeout_ms) override;

private:
    QPointer<QAbstractSocket> socket_;
    bool cancelled_ = false;
    int timeout_ms_;
};
