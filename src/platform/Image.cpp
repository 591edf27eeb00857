/*
 * Paints its LazyPicture either stretched or at the board's zoom, and turns a left release inside
 * it into on_click.
 */
#include "platform/Image.h"

#include <QMouseEvent>
#include <QPainter>

// Starts hidden; the caller shows it.
Image::Image(QWidget* parent) : TwipsControl(parent) { hide(); }

void Image::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void Image::SetPicture(const LazyPicture& picture)
{
    picture_ = picture;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched, the plain pixmap is fitted to the whole rect with smooth filtering, whatever
        // the zoom.
        painter.drawPixmap(rect(), picture_.Pixmap());
    } else {
        painter.drawPixmap(0, 0, picture_.At(ZoomOf(parentWidget()).Scale(), devicePixelRatioF()));
    }
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the rect is no click, so dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        on_click)
        on_click();
}
