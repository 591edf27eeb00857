/*
 * Makes the real client at the first Get and forwards calls to it.
 */
#include "platform/LateHttpClient.h"

#include <utility>

LateHttpClient::LateHttpClient(Maker make) : make_(std::move(make)) {}

void LateHttpClient::Cancel()
{
    if (client_)
        client_->Cancel();
}

HttpAnswer LateHttpClient::Get(const QString& url, int timeout_ms)
{
    if (!client_)
        client_ = make_();
    return client_ ? client_->Get(url, timeout_ms) : HttpAnswer{};
}
