#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The real tavernix-records on an ephemeral loopback port with an empty database of its
// own; stopped when destroyed.
class RecordsServer {
public:
    explicit RecordsServer(const QStringList& extra_args = {});
    ~RecordsServer();

    bool Started() const { return port_ > 0; }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    QString Log();  // what it wrote on stderr so far
    // A stopped server takes connections but answers nothing, as one that is down would;
    // a resumed one serves what came meanwhile.
    void Stop();
    void Resume();

private:
    QTemporaryDir data_;
    QProcess process_;
    int port_ = 0;
};
