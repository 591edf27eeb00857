/*
 * Draws card-sized marker images over the green marker base: the stock with four small suit signs,
 * a foundation with one large sign, and an empty column with the base alone. MarkerPainter owns
 * both the image and its painter, and Finish ends painting before returning the image.
 */
#include "ArtKit.h"

namespace tavernix::art {
namespace {

const QColor kSignFill(120, 196, 120);
const QColor kSignEdge(0, 84, 0);

struct MarkerPainter {
    QImage image;
    QPainter p;

    // image is declared before p, so it already exists when p starts painting on it.
    explicit MarkerPainter(int scale) : image(TransparentImage(kCardSize * scale)), p(&image)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        PaintGreenMarker(p);
    }

    void Sign(Suit suit, const QRectF& box)
    {
        p.setPen(QPen(kSignEdge, 1.0));
        p.setBrush(kSignFill);
        p.drawPath(SuitPath(suit, box));
    }

    QImage Finish()
    {
        p.end();
        return image;
    }
};

}  // namespace

QImage DrawStock(int scale)
{
    MarkerPainter m(scale);
    const qreal s = 20;
    const QPointF c(kCardSize.width() / 2.0, kCardSize.height() / 2.0);
    // Four 20 px signs form a 2 by 2 grid around the centre, 6 px apart across and 8 px apart
    // down.
    m.Sign(Suit::Spades, QRectF(c.x() - s - 3, c.y() - s - 4, s, s));
    m.Sign(Suit::Hearts, QRectF(c.x() + 3, c.y() - s - 4, s, s));
    m.Sign(Suit::Diamonds, QRectF(c.x() - s - 3, c.y() + 4, s, s));
    m.Sign(Suit::Clubs, QRectF(c.x() + 3, c.y() + 4, s, s));
    return m.Finish();
}

QImage DrawFoundation(Suit suit, int scale)
{
    MarkerPainter m(scale);
    const qreal s = 44;
    m.Sign(suit, QRectF((kCardSize.width() - s) / 2, (kCardSize.height() - s) / 2, s, s));
    return m.Finish();
}

QImage DrawEmptyColumn(int scale) { return MarkerPainter(scale).Finish(); }

}  // namespace tavernix::art
