#pragma once

#include "platform/HttpClient.h"

#include <functional>
#include <memory>

// The records server's client, made on the first request: its libraries load then, not
// before the first window. Until then no request is under way and there is nothing to cancel.
class LateHttpClient final : public HttpClient {
public:
    using Maker = std::function<std::unique_ptr<HttpClient>()>;

    explicit LateHttpClient(Maker make);

    bool StillExecuting() const override { return client_ && client_->StillExecuting(); }
    void Cancel() override;
    // With no client to be made, every request fails as one to an unreachable server: no
    // answer.
    HttpAnswer Get(const QString& url, int timeout_ms) override;

private:
    Maker make_;
    std::unique_ptr<HttpClient> client_;
};
