/*
 * Loads qtbase's Ukrainian file from Qt's translations directory. The translator is installed only
 * on a successful load, and the caller must keep it alive.
 */
#include "platform/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallUkrainianQtTexts(QTranslator& translator)
{
    if (translator.load(QLocale(QLocale::Ukrainian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}
