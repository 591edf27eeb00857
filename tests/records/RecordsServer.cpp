#include "RecordsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>

namespace {

// Whether every thread of process `pid` has stopped: a signal takes effect only when each
// thread is next scheduled, and one still running could yet answer a request.
bool AllThreadsStopped(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList ids = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        QFile stat(tasks + QLatin1Char('/') + id + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) S ...": the state follows the name's closing parenthesis.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0 || close + 2 >= line.size() || line[close + 2] != 'T')
            return false;
    }
    return !ids.isEmpty();
}

}  // namespace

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

void RecordsServer::Stop()
{
    const qint64 pid = process_.processId();
    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    QDeadlineTimer deadline(30000);
    while (!AllThreadsStopped(pid) && !deadline.hasExpired())
        QThread::yieldCurrentThread();
}

void RecordsServer::Resume() { ::kill(static_cast<pid_t>(process_.processId()), SIGCONT); }
