#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace tavernix::test {

inline QImage ResourcePicture(const QString& name)
{
    return QImage(QStringLiteral(":/pictures/") + name);
}

// Clearly red ink, not the pinkish mix at an antialiased edge nor the skin or gold of the figures.
inline bool IsRedPixel(QRgb px)
{
    const QColor c = QColor::fromRgba(px);
    return c.alpha() > 200 && c.red() > 140 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

inline int CountPixels(const QImage& image, bool (*predicate)(QRgb))
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += predicate(argb.pixel(x, y)) ? 1 : 0;
    return count;
}

}  // namespace tavernix::test
