#include "platform/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// Read as the PNG it is: left to guess the format, Qt would load every image format plugin
// first.
QPixmap ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap LoadPicture(const QString& name)
{
    const QString base = QStringLiteral(":/pictures/") + name;
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QString hi = base + QStringLiteral("@2x.png");
        if (QFile::exists(hi)) {
            QPixmap picture = ReadPng(hi);
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return ReadPng(base + QStringLiteral(".png"));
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
