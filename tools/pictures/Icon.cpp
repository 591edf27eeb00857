#include "ArtKit.h"

#include <algorithm>
#include <cmath>

namespace tavernix::art {
namespace {

// Each step down drops what would only blur at that size: the faces' details below 96 px,
// the third card below 48, the cloth tile below 24.
constexpr int kDetailedFrom = 96;
constexpr int kFanFrom = 48;
constexpr int kTileFrom = 24;

const QColor kCardEdge(70, 70, 80);

void PaintPlainCard(QPainter& p, Suit suit)
{
    p.setPen(QPen(kCardEdge, 3.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, 84, 112), 9, 9);
    FillSuit(p, suit, QRectF(7, 9, 44, 44), SuitInk(suit));  // where the fan leaves it visible
}

// The green cloth tile with its gold edge, in a 256 x 256 frame.
void PaintTile(QPainter& p, qreal edge)
{
    const qreal inset = std::max(6.0, edge / 2);
    const QRectF tile(inset, inset, 256 - 2 * inset, 256 - 2 * inset);
    QRadialGradient cloth(tile.center(), 170);
    cloth.setColorAt(0, QColor(20, 160, 20));
    cloth.setColorAt(1, QColor(0, 100, 0));
    p.setPen(QPen(kGold, edge));
    p.setBrush(cloth);
    p.drawRoundedRect(tile, 44, 44);
}

// Three cards fanned from a point below the middle.
void PaintFan(QPainter& p, int side)
{
    const int cards[] = {13, 40, 1};  // King of spades, Ace of hearts, Ace of spades
    const Suit plain[] = {Suit::Clubs, Suit::Hearts, Suit::Spades};
    const qreal angles[] = {-20, 0, 20};
    // Faces drawn at least as big as they are shown, so large icons stay sharp.
    const int face_scale = std::max(2, static_cast<int>(std::ceil(side * 108.0 / 256 / 84)));
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(128, 240);
        p.rotate(angles[i]);
        if (side >= kDetailedFrom) {
            PaintCardImage(p, DrawCardFace(cards[i], face_scale), QPointF(0, -102), 0, 108);
        } else {
            p.translate(-54, -102 - 72);
            p.scale(108 / 84.0, 108 / 84.0);
            PaintPlainCard(p, plain[i]);
        }
        p.restore();
    }
}

// Two plain cards: the heart peeks out from behind the spade, each sign big enough to read.
void PaintPair(QPainter& p)
{
    const Suit suits[] = {Suit::Hearts, Suit::Spades};
    const qreal angles[] = {-12, 12};
    const qreal shifts[] = {-22, 24};
    const QRectF signs[] = {QRectF(-52, -70, 46, 46), QRectF(-40, -40, 80, 80)};
    for (int i = 0; i < 2; ++i) {
        p.save();
        p.translate(128 + shifts[i], 132);
        p.rotate(angles[i]);
        p.setPen(QPen(kCardEdge, 8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(-58, -77, 116, 154), 14, 14);
        FillSuit(p, suits[i], signs[i], SuitInk(suits[i]));
        p.restore();
    }
}

// One upright card with a spade, its edges on whole pixels so the outline stays sharp.
QImage DrawCardIcon(int side)
{
    QImage image = TransparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int height = side - 2;
    const int width = height * 3 / 4 + 1;
    const int left = (side - width) / 2;
    p.setPen(QPen(kCardEdge, 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(left + 0.5, 1.5, width - 1, height - 1), 2, 2);
    const int sign = width - 4;
    FillSuit(p, Suit::Spades,
             QRectF(left + (width - sign) / 2, 1 + (height - sign) / 2, sign, sign), kBlackInk);
    return image;
}

}  // namespace

QImage DrawIcon(int side)
{
    if (side < kTileFrom)
        return DrawCardIcon(side);
    QImage image = TransparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 256.0, side / 256.0);
    // On small tiles the gold edge keeps two whole pixels.
    PaintTile(p, side < kDetailedFrom ? std::max(12.0, 2 * 256.0 / side) : 6);
    if (side < kFanFrom)
        PaintPair(p);
    else
        PaintFan(p, side);
    return image;
}

}  // namespace tavernix::art
