#pragma once

#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

// A synchronous fetch on Qt Network. While it waits the window keeps repainting and the
// music plays on; the player's input is held back and delivered afterwards.
class QtHttpClient final : public HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 60000;
    static constexpr qint64 kMaxBody = 64 * 1024;

    explicit QtHttpClient(int timeout_ms = kDefaultTimeoutMs) : timeout_ms_(timeout_ms) {}

    bool StillExecuting() const override { return !reply_.isNull(); }
    void Cancel() override;
    QString OpenURL(const QString& url) override;

private:
    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    int timeout_ms_;
};
