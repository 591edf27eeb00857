#include "RecordsServer.h"

#include <QDeadlineTimer>
#include <csignal>

RecordsServer::RecordsServer(const QStringList& extra_args)
{
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QStringLiteral(TAVERNIX_RECORDS_EXE),
                   QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                               QStringLiteral("--data"), data_.path(),
                               // The game's plain records; a later --records wins.
                               QStringLiteral("--records"), QStringLiteral("open")} +
                       extra_args);
    if (!process_.waitForStarted(10000))
        return;
    // The server prints its address once the socket listens.
    const QByteArray prefix = "listening on 127.0.0.1:";
    QDeadlineTimer deadline(10000);
    QByteArray line;
    while (!line.endsWith('\n') && !deadline.hasExpired() &&
           process_.state() == QProcess::Running) {
        if (!process_.canReadLine() && !process_.waitForReadyRead(100))
            continue;
        line += process_.readLine();
    }
    if (line.startsWith(prefix))
        port_ = line.mid(prefix.size()).trimmed().toInt();
}

RecordsServer::~RecordsServer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString RecordsServer::Log() { return QString::fromUtf8(process_.readAllStandardError()); }

void RecordsServer::Stop() { ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP); }

void RecordsServer::Resume() { ::kill(static_cast<pid_t>(process_.processId()), SIGCONT); }
