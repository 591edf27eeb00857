/*
 * Draws the markers for empty table places: a green marker on a transparent card-sized image, with
 * pale green suit signs painted over it if needed. MarkerPainter keeps the image and its painter
 * together, and finish ends the painter before the image is returned.
 */
#include "art_kit.h"

namespace tavernix::art {
namespace {

const QColor kSignFill(120, 196, 120);
const QColor kSignEdge(0, 84, 0);

struct MarkerPainter {
    QImage image;
    QPainter p;

    // The scaling lets all the drawing below use card units. image is declared before p, so it
    // exists when p is built on it.
    explicit MarkerPainter(int scale) : image(transparentImage(kCardSize * scale)), p(&image)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintGreenMarker(p);
    }

    void sign(Suit suit, const QRectF& box)
    {
        p.setPen(QPen(kSignEdge, 1.0));
        p.setBrush(kSignFill);
        p.drawPath(suitPath(suit, box));
    }

    QImage finish()
    {
        p.end();
        return image;
    }
};

}  // namespace

QImage drawStock(int scale)
{
    MarkerPainter m(scale);
    // Four 20-unit signs sit in a 2x2 grid around the centre, 6 units apart across and 8 units
    // apart down.
    const qreal s = 20;
    const QPointF c(kCardSize.width() / 2.0, kCardSize.height() / 2.0);
    m.sign(Suit::Spades, QRectF(c.x() - s - 3, c.y() - s - 4, s, s));
    m.sign(Suit::Hearts, QRectF(c.x() + 3, c.y() - s - 4, s, s));
    m.sign(Suit::Diamonds, QRectF(c.x() - s - 3, c.y() + 4, s, s));
    m.sign(Suit::Clubs, QRectF(c.x() + 3, c.y() + 4, s, s));
    return m.finish();
}

QImage drawFoundation(Suit suit, int scale)
{
    MarkerPainter m(scale);
    const qreal s = 44;
    m.sign(suit, QRectF((kCardSize.width() - s) / 2, (kCardSize.height() - s) / 2, s, s));
    return m.finish();
}

// With no signs, the empty column is only the plain green marker.
QImage drawEmptyColumn(int scale) { return MarkerPainter(scale).finish(); }

}  // namespace tavernix::art
