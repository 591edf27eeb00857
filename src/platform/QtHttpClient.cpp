/*
 * Fetches one URL with a hand-built HTTP/1.0 GET over a plain TCP or TLS socket, waiting in a
 * local event loop that excludes user input. Get builds the request with OneRequest, connects, and
 * sends it once connected or encrypted. It collects readyRead data until ResponseComplete, the
 * size cap, the timeout, a disconnect or Cancel ends the loop. socket_ is shared with Cancel and
 * StillExecuting, so a second Get during the wait returns an empty answer, and Cancel aborts the
 * live socket. The body is decoded as windows-1251.
 */
#include "platform/QtHttpClient.h"

#include "platform/HttpResponse.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <memory>

void QtHttpClient::Cancel()
{
    // Outside a fetch this does nothing. Aborting drops the socket to UnconnectedState, and the
    // stateChanged handler then ends Get's wait.
    if (socket_) {
        cancelled_ = true;
        socket_->abort();
    }
}

namespace {

// "GET <path and query as given> HTTP/1.0" for `address` on a connection of its own, which
// the server closes after the answer; HTTP/1.0 keeps that answer's body plain, never chunked.
QByteArray OneRequest(const QUrl& address)
{
    QUrl target = address;
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    QString host = address.host(QUrl::FullyEncoded);
    // An IPv6 literal needs brackets in the Host header, so ::1 becomes [::1].
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (address.port() != -1)
        host += QLatin1Char(':') + QString::number(address.port());
    return "GET " +
           target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment) +
           " HTTP/1.0\r\nHost: " + host.toLatin1() + "\r\nConnection: close\r\n\r\n";
}

}  // namespace

HttpAnswer QtHttpClient::Get(const QString& url, int timeout_ms)
{
    // A fetch that is still waiting, for example when Get is reached again from its own event
    // loop, makes the new call return an empty answer.
    if (StillExecuting())
        return {};
    const QUrl address(url, QUrl::StrictMode);
    const bool tls = address.scheme() == QLatin1String("https");
    if (!address.isValid() || address.host().isEmpty() ||
        (!tls && address.scheme() != QLatin1String("http")))
        return {};
    const QByteArray request = OneRequest(address);

    std::unique_ptr<QAbstractSocket> socket;
    if (tls)
        socket = std::make_unique<QSslSocket>();
    else
        socket = std::make_unique<QTcpSocket>();
    socket_ = socket.get();
    cancelled_ = false;

    QEventLoop loop;
    QByteArray response;
    bool failed = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        failed = true;
        loop.quit();
    });
    auto send = [&] { socket->write(request); };
    if (tls)
        QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, &loop,
                         send);
    else
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, send);
    QObject::connect(socket.get(), &QIODevice::readyRead, &loop, [&] {
        response += socket->readAll();
        if (response.size() > kMaxHead + kMaxBody) {
            failed = true;  // no records server answers with so much
            loop.quit();
        } else if (ResponseComplete(response)) {
            loop.quit();
        }
    });
    // Closed by the server, refused, aborted by a cancel: the wait is over either way.
    QObject::connect(socket.get(), &QAbstractSocket::stateChanged, &loop,
                     [&](QAbstractSocket::SocketState state) {
                         if (state == QAbstractSocket::UnconnectedState)
                             loop.quit();
                     });

    const quint16 default_port = tls ? 443 : 80;
    const auto port = static_cast<quint16>(address.port(default_port));
    if (tls)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(address.host(), port);
    else
        socket->connectToHost(address.host(), port);
    timeout.start(timeout_ms > 0 ? timeout_ms : timeout_ms_);
    // A connect that failed at once leaves the socket unconnected. Entering the loop then would
    // only wait out the whole timeout.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timeout.stop();

    const bool stopped = failed || cancelled_;
    // Data that arrived together with the final state change is read only when the fetch was not
    // stopped.
    if (!stopped)
        response += socket->readAll();
    // Disconnecting first keeps the state change caused by abort from calling lambdas whose
    // captured locals are about to end.
    socket->disconnect(&loop);
    socket->abort();
    socket_.clear();
    cancelled_ = false;
    // A head that came whole is the server's answer, even when its body did not follow.
    HttpAnswer answer;
    answer.status = ResponseStatus(response).value_or(0);
    if (stopped)
        return answer;
    if (const std::optional<QByteArray> body = ResponseBody(response, kMaxBody)) {
        QStringDecoder decode("windows-1251");
        answer.body = decode(*body);
    }
    return answer;
}
