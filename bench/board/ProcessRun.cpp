/*
 * Launches one probe program, waits up to a minute for it to exit, and turns the lines it printed
 * into a name-to-number map.
 */
#include "ProcessRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <ctime>

ProcessResult RunProbe(const QString& program, const QStringList& arguments)
{
    ProcessResult result;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's choice of platform is kept, and offscreen is only the fallback.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    timespec now{};
    // The launch time is stamped on the monotonic clock that the probe reads too, so its "time
    // since launch" subtracts like from like.
    clock_gettime(CLOCK_MONOTONIC, &now);
    env.insert(QStringLiteral("TAVERNIX_PROBE_LAUNCH_NS"),
               QString::number(now.tv_sec * 1000000000LL + now.tv_nsec));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    // A timeout, a crash or a nonzero exit code yields an empty result: seconds 0 and no values.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    result.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // For example, "shown_us 1234" stores 1234. Lines with any other field count are skipped,
        // a non-number stores 0, and a repeated name keeps its last value.
        if (parts.size() == 2)
            result.values[parts[0]] = parts[1].toLong();
    }
    return result;
}
