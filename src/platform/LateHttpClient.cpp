#include "platform/LateHttpClient.h"

#include <utility>

LateHttpClient::LateHttpClient(Maker make) : make_(std::move(make)) {}

void LateHttpClient::Cancel()
{
    if (client_)
        client_->Cancel();
}

QString LateHttpClient::OpenURL(const QString& url)
{
    if (!client_)
        client_ = make_();
    return client_ ? client_->OpenURL(url) : QString();
}
