#include "art_kit.h"

namespace tavernix::art {

QImage drawIcon(int side)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 256.0, side / 256.0);

    const QRectF tile(6, 6, 244, 244);
    QRadialGradient cloth(tile.center(), 170);
    cloth.setColorAt(0, QColor(20, 160, 20));
    cloth.setColorAt(1, QColor(0, 100, 0));
    p.setPen(QPen(kGold, 6));
    p.setBrush(cloth);
    p.drawRoundedRect(tile, 44, 44);

    // Three cards fanned from a point below the middle.
    const int cards[] = {13, 40, 1};  // King of spades, Ace of hearts, Ace of spades
    const qreal angles[] = {-20, 0, 20};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(128, 240);
        p.rotate(angles[i]);
        paintCardImage(p, drawCardFace(cards[i], 2), QPointF(0, -102), 0, 108);
        p.restore();
    }
    return image;
}

}  // namespace tavernix::art
