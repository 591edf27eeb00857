#include "ArtKit.h"

namespace tavernix::art {
namespace {

// Below this size card details turn to noise, so the icon shows plain cards with one big sign.
constexpr int kDetailedFrom = 96;

void PaintPlainCard(QPainter& p, Suit suit)
{
    p.setPen(QPen(QColor(70, 70, 80), 3.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, 84, 112), 9, 9);
    FillSuit(p, suit, QRectF(7, 9, 44, 44), SuitInk(suit));  // where the fan leaves it visible
}

}  // namespace

QImage DrawIcon(int side)
{
    QImage image = TransparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 256.0, side / 256.0);

    const QRectF tile(6, 6, 244, 244);
    QRadialGradient cloth(tile.center(), 170);
    cloth.setColorAt(0, QColor(20, 160, 20));
    cloth.setColorAt(1, QColor(0, 100, 0));
    p.setPen(QPen(kGold, side < kDetailedFrom ? 12 : 6));
    p.setBrush(cloth);
    p.drawRoundedRect(tile, 44, 44);

    // Three cards fanned from a point below the middle.
    const int cards[] = {13, 40, 1};  // King of spades, Ace of hearts, Ace of spades
    const Suit plain[] = {Suit::Clubs, Suit::Hearts, Suit::Spades};
    const qreal angles[] = {-20, 0, 20};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(128, 240);
        p.rotate(angles[i]);
        if (side >= kDetailedFrom) {
            PaintCardImage(p, DrawCardFace(cards[i], 2), QPointF(0, -102), 0, 108);
        } else {
            p.translate(-54, -102 - 72);
            p.scale(108 / 84.0, 108 / 84.0);
            PaintPlainCard(p, plain[i]);
        }
        p.restore();
    }
    return image;
}

}  // namespace tavernix::art
