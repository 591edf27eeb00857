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

struct LazyPicture::Slot {
    QString name;  // empty once decoded
    QPixmap pixmap;
};

LazyPicture::LazyPicture(const QPixmap& pixmap) : slot_(std::make_shared<Slot>())
{
    slot_->pixmap = pixmap;
}

LazyPicture LazyPicture::Named(const QString& name)
{
    LazyPicture picture;
    picture.slot_ = std::make_shared<Slot>();
    picture.slot_->name = name;
    return picture;
}

const QPixmap& LazyPicture::Pixmap() const
{
    static const QPixmap none;
    if (!slot_)
        return none;
    if (!slot_->name.isEmpty()) {
        slot_->pixmap = LoadPicture(slot_->name);
        slot_->name.clear();
    }
    return slot_->pixmap;
}
