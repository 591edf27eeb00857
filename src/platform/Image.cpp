#include "platform/Image.h"

#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPainter>

Image::Image(QWidget* parent) : QWidget(parent)
{
    hide();
}

void Image::Move(float left, float top)
{
    left_ = left;
    top_ = top;
    Place();
}

void Image::SetBounds(float left, float top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Place();
}

void Image::Place()
{
    setGeometry(TwipsToPixels(left_), TwipsToPixels(top_), TwipsToPixels(width_),
                TwipsToPixels(height_));
}

void Image::SetVisible(bool visible)
{
    visible_ = visible;
    setVisible(visible);
}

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
        painter.drawPixmap(rect(), picture_.Pixmap());
    } else {
        painter.drawPixmap(0, 0, picture_.Pixmap());
    }
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Click)
        Click();
}
