#include "platform/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

void QtUrlOpener::Open(const QString& address)
{
    // The result is not examined: with no browser or mail program nothing happens.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
