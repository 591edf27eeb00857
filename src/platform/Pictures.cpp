#include "platform/Pictures.h"

#include <QFile>
#include <QGuiApplication>

QPixmap LoadPicture(const QString& name)
{
    const QString base = QStringLiteral(":/pictures/") + name;
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QString hi = base + QStringLiteral("@2x.png");
        if (QFile::exists(hi)) {
            QPixmap picture(hi);
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return QPixmap(base + QStringLiteral(".png"));
}
