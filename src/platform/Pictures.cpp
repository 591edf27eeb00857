/*
 * Loads the game's PNG pictures from resources and wraps them in LazyPicture, a shared Slot that
 * decodes on first Pixmap() and keeps a zoomed copy and the @2x drawing. PicturesAhead fills a
 * slot's future from a worker thread, and Pixmap() then waits on that future instead of reading
 * the file itself. Reading yields a QImage on any thread; only Pixmap(), At() and Fine() make
 * QPixmaps.
 */
#include "platform/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <cmath>
#include <future>

namespace {

// Read as the PNG it is: left to guess the format, Qt would load every image format plugin
// first.
QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Any thread may read a picture; only the UI thread makes a QPixmap of it.
QImage ReadPicture(const QString& name, double density)
{
    const QString base = QStringLiteral(":/pictures/") + name;
    // The @2x file is tried only on screens denser than 1; when it is missing the plain file is
    // read.
    if (density > 1.0) {
        const QString hi = base + QStringLiteral("@2x.png");
        if (QFile::exists(hi)) {
            QImage picture = ReadPng(hi);
            // Ratio 2 makes the doubled image lay out at the plain picture's logical size.
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return ReadPng(base + QStringLiteral(".png"));
}

// Without an application object the density is 1.
double ScreenDensity() { return qApp ? qApp->devicePixelRatio() : 1.0; }

}  // namespace

QPixmap LoadPicture(const QString& name) { return LoadPicture(name, ScreenDensity()); }

QPixmap LoadPicture(const QString& name, double density)
{
    return QPixmap::fromImage(ReadPicture(name, density));
}

// One per picture, shared by all copies; the const methods fill its caches through the pointer.
struct LazyPicture::Slot {
    QString name;  // empty for a picture not delivered with the game
    bool decoded = false;
    std::shared_future<QImage> ahead;  // being read by a PicturesAhead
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
    // A default-constructed handle gives one shared null pixmap.
    static const QPixmap none;
    if (!slot_)
        return none;
    if (!slot_->decoded) {
        // A read under way is awaited through get(); the future is cleared after so the image is
        // not held twice.
        slot_->pixmap = slot_->ahead.valid() ? QPixmap::fromImage(slot_->ahead.get())
                                             : LoadPicture(slot_->name);
        slot_->ahead = {};
        slot_->decoded = true;
    }
    return slot_->pixmap;
}

const QPixmap& LazyPicture::At(double scale, double ratio) const
{
    const QPixmap& plain = Pixmap();
    // At scale 1 or for a null picture no copy is made.
    if (scale == 1.0 || plain.isNull())
        return plain;
    const QSizeF logical = plain.deviceIndependentSize();
    // Rounded twice, to logical pixels at the zoom and then to device pixels: 71 wide at scale 1.5
    // is 107 logical, and 214 device pixels at ratio 2.
    const QSize device(
        static_cast<int>(std::lround(std::lround(logical.width() * scale) * ratio)),
        static_cast<int>(std::lround(std::lround(logical.height() * scale) * ratio)));
    if (slot_->scaled.size() != device) {
        // Device pixels per picture pixel: 214/71 is about 3, so the @2x file is read if the game
        // has one.
        const double density = device.width() / logical.width();
        // A picture made from a QPixmap has no name and is scaled from what it holds.
        QPixmap source = slot_->name.isEmpty() ? plain : LoadPicture(slot_->name, density);
        // Scaled only when the drawing read is not already the needed size.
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
    // Already 2x or finer, or with no name to read again: the plain pixmap.
    if (!slot_ || slot_->name.isEmpty() || plain.devicePixelRatio() >= 2.0)
        return plain;
    if (slot_->fine.isNull())
        slot_->fine = LoadPicture(slot_->name, 2.0);
    return slot_->fine;
}

PicturesAhead::PicturesAhead(const std::vector<LazyPicture>& pictures)
{
    struct Job {
        QString name;
        std::promise<QImage> image;
    };
    std::vector<Job> jobs;
    for (const LazyPicture& picture : pictures) {
        LazyPicture::Slot* slot = picture.slot_.get();
        // Each picture once, and only those still to be read.
        if (!slot || slot->decoded || slot->ahead.valid() || slot->name.isEmpty())
            continue;
        Job& job = jobs.emplace_back(Job{slot->name, {}});
        // Set before the thread starts, so a Pixmap() after the constructor waits for this read
        // instead of starting its own.
        slot->ahead = job.image.get_future().share();
    }
    // The density is taken on the UI thread before the worker starts; the worker keeps each
    // promise in the order given.
    decoder_ = std::thread([jobs = std::move(jobs), density = ScreenDensity()]() mutable {
        for (Job& job : jobs)
            job.image.set_value(ReadPicture(job.name, density));
    });
}

// The worker sets every promise before it ends, so after the join no slot is left waiting.
PicturesAhead::~PicturesAhead() { decoder_.join(); }
