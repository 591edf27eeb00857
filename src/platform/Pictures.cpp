#include "platform/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <cmath>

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
    return LoadPicture(name, qApp ? qApp->devicePixelRatio() : 1.0);
}

QPixmap LoadPicture(const QString& name, double density)
{
    const QString base = QStringLiteral(":/pictures/") + name;
    if (density > 1.0) {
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
    QString name;  // empty for a picture not delivered with the game
    bool decoded = false;
    QPixmap pixmap;
    QPixmap scaled;  // the last size asked of At()
    QPixmap fine;    // the @2x drawing, once asked of Fine()
};

LazyPicture::LazyPicture(const QPixmap& pixmap) : slot_(std::make_shared<Slot>())
{
    slot_->pixmap = pixmap;
    slot_->decoded = true;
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
    if (!slot_->decoded) {
        slot_->pixmap = LoadPicture(slot_->name);
        slot_->decoded = true;
    }
    return slot_->pixmap;
}

const QPixmap& LazyPicture::At(double scale, double ratio) const
{
    const QPixmap& plain = Pixmap();
    if (scale == 1.0 || plain.isNull())
        return plain;
    const QSizeF logical = plain.deviceIndependentSize();
    const QSize device(
        static_cast<int>(std::lround(std::lround(logical.width() * scale) * ratio)),
        static_cast<int>(std::lround(std::lround(logical.height() * scale) * ratio)));
    if (slot_->scaled.size() != device) {
        const double density = device.width() / logical.width();
        QPixmap source = slot_->name.isEmpty() ? plain : LoadPicture(slot_->name, density);
        if (source.size() != device)
            source = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        source.setDevicePixelRatio(ratio);
        slot_->scaled = source;
    }
    return slot_->scaled;
}

const QPixmap& LazyPicture::Fine() const
{
    const QPixmap& plain = Pixmap();
    if (!slot_ || slot_->name.isEmpty() || plain.devicePixelRatio() >= 2.0)
        return plain;
    if (slot_->fine.isNull())
        slot_->fine = LoadPicture(slot_->name, 2.0);
    return slot_->fine;
}
