/*
 * Serves scripted HTTP replies on a loopback port. Each accepted socket collects bytes in pending_
 * until the header ends. The request target is then added to targets and passed to the script, and
 * the script's Reply is written as a minimal response before the connection closes. RefusingBase
 * builds the address of a freed port, and RecordsFile builds records-file bodies.
 */
#include "ScriptedServer.h"

#include <QStringEncoder>
#include <QTcpSocket>
#include <algorithm>

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script))
{
    server_.listen(QHostAddress::LocalHost, 0);
    // The loop takes every queued connection, because one signal can stand for several.
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection())
            Serve(socket);
    });
}

QString ScriptedServer::Base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
}

qsizetype ScriptedServer::Submissions() const
{
    return std::count_if(targets.begin(), targets.end(),
                         [](const QByteArray& t) { return t.startsWith("/game_save.php"); });
}

void ScriptedServer::Serve(QTcpSocket* socket)
{
    socket->setParent(this);
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        // Only the header end is awaited and any body is ignored; a request split over several
        // reads builds up in pending_.
        if (!request.contains("\r\n\r\n"))
            return;
        // The target is the second word of the request line; for "GET /records_2.dat HTTP/1.1" it
        // is "/records_2.dat", and an empty one results if the word is missing.
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        pending_.erase(socket);
        targets << target;
        const Reply reply = script_(target);
        // A silent reply leaves the socket open with no answer, so the client waits until its own
        // timeout.
        if (reply.silent)
            return;
        if (reply.hang_up) {
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n" +
                      "Content-Type: " + reply.contentType + "\r\n" +
                      "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n" +
                      "Connection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Erasing on destruction keeps a socket that closes mid-request from leaving an entry keyed by
    // a freed pointer.
    QObject::connect(socket, &QObject::destroyed, this, [this, socket] { pending_.erase(socket); });
}

QString RefusingBase()
{
    QTcpServer probe;
    // The system picks a free port, and closing the listener right away leaves nothing listening
    // on it.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

QByteArray RecordsFile(const QList<QByteArray>& names, const QList<QByteArray>& times)
{
    QByteArray file = ">*<";
    for (qsizetype i = 0; i < names.size(); ++i)
        file += names[i] + ">*<" + times.value(i) + ">*<";
    return file;
}

QByteArray RecordsFile(const QStringList& names, const QStringList& times)
{
    QStringEncoder encode("windows-1251");
    QList<QByteArray> n;
    QList<QByteArray> t;
    for (const QString& name : names)
        n << encode(name);
    for (const QString& time : times)
        t << encode(time);
    return RecordsFile(n, t);
}
