#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Runs a probe executable to its end; returns the "name value" lines it printed (an empty
// map when it failed) and its wall time to the end in seconds.
struct ProcessResult {
    double seconds = 0;
    QMap<QByteArray, long> values;
};
ProcessResult RunProbe(const QString& program, const QStringList& arguments = {});
