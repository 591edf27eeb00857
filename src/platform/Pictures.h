#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>
#include <thread>
#include <vector>

// A picture delivered with the game (":/pictures/<name>.png"), the @2x drawing on
// high-DPI screens so cards stay sharp.
QPixmap LoadPicture(const QString& name);
// The drawing for `density` screen pixels a picture pixel: the @2x one above 1 when there is
// one.
QPixmap LoadPicture(const QString& name, double density);

// A shared handle to a picture that is decoded on first use (first paint, or a look at
// its pixels), so start-up decodes only what is shown. Copies share one decoded QPixmap,
// so every holder of the same picture reports the same cacheKey().
class LazyPicture {
public:
    LazyPicture() = default;
    LazyPicture(const QPixmap& pixmap);  // NOLINT: stands in for a QPixmap
    static LazyPicture Named(const QString& name);

    const QPixmap& Pixmap() const;
    // The picture drawn `scale` times larger on a screen of `ratio` device pixels a pixel:
    // made once from the sharpest drawing there is and kept until another size is asked.
    // At scale 1 it is Pixmap() itself.
    const QPixmap& At(double scale, double ratio) const;
    // The @2x drawing when the game has one, else Pixmap(); decoded on first use and kept.
    const QPixmap& Fine() const;
    operator const QPixmap&() const { return Pixmap(); }  // NOLINT

    bool isNull() const { return !slot_ || Pixmap().isNull(); }
    qint64 cacheKey() const { return Pixmap().cacheKey(); }
    QSize size() const { return Pixmap().size(); }
    QImage toImage() const { return Pixmap().toImage(); }

private:
    friend class PicturesAhead;
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

// Decodes pictures on a thread of its own, in the order given, while the UI thread does other
// work; each is taken from there at its first use, which waits for it if need be. Waits for
// the thread when destroyed.
class PicturesAhead {
public:
    explicit PicturesAhead(const std::vector<LazyPicture>& pictures);
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

private:
    std::thread decoder_;
};
