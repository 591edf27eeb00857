#include "platform/QtHttpClient.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

void QtHttpClient::Cancel()
{
    if (reply_)
        reply_->abort();
}

QString QtHttpClient::OpenURL(const QString& url)
{
    if (reply_)
        return {};
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid())
        return {};

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    reply_ = reply;

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A body larger than any records file is not one: stop reading it.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         if (received > kMaxBody)
                             reply->abort();
                     });
    timeout.start(timeout_ms_);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QString text;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray body = reply->readAll();
        if (body.size() <= kMaxBody) {
            QStringDecoder decode("windows-1251");
            text = decode(body);
        }
    }
    reply->deleteLater();
    reply_.clear();
    return text;
}
