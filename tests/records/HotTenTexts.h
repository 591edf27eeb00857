#pragma once

#include <QString>
#include <QStringList>

// The Hot Ten as the records server sends it: `opening`, then every name and time each
// followed by the separator.
inline QString TableText(const QStringList& names, const QStringList& times,
                         const QString& opening = QStringLiteral(">*<"))
{
    QString text = opening;
    for (qsizetype i = 0; i < names.size(); ++i)
        text += names[i] + QStringLiteral(">*<") + times.value(i) + QStringLiteral(">*<");
    return text;
}

// What the player reads after a win.
inline const QString kWonIn = QStringLiteral("Ви перемогли і потрапили в Гарячу десятку!");
inline const QString kWonNetwork = QStringLiteral(
    "Ви перемогли, але не потрапили в Гарячу десятку через проблеми з мережею Інтернет.");
inline const QString kWonOut = QStringLiteral("Ви перемогли, але не потрапили в Гарячу десятку!");
