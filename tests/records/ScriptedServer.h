#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <functional>
#include <map>

class QTcpSocket;

// A tiny HTTP server on an ephemeral loopback port, served by the test's own event loop
// (the game's synchronous fetch spins one while it waits). Each request gets the reply the
// script gives for its target; a silent reply never answers, a hang-up closes the connection
// without a word.
class ScriptedServer : public QObject {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=windows-1251";
        bool silent = false;
        bool hang_up = false;
    };
    using Script = std::function<Reply(const QByteArray& target)>;

    explicit ScriptedServer(Script script);

    QString Base() const;           // "http://127.0.0.1:<port>/"
    QList<QByteArray> targets;      // every request target, as received
    qsizetype Submissions() const;  // requests for game_save.php

private:
    void Serve(QTcpSocket* socket);

    QTcpServer server_;
    Script script_;
    std::map<QTcpSocket*, QByteArray> pending_;  // requests still arriving
};

// The address of a loopback port nobody listens on.
QString RefusingBase();

// The body of a records file: ">*<" then name, separator, time, separator, ten times over.
QByteArray RecordsFile(const QList<QByteArray>& names, const QList<QByteArray>& times);
// The same in Windows-1251 from Unicode texts.
QByteArray RecordsFile(const QStringList& names, const QStringList& times);
