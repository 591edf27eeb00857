/*
 * Draws the card back at scale 1 or 2: the white blank, a navy lattice field inside a rounded
 * inset, a gold inner border, then a medallion with the four suit signs around a small star. The
 * painter is scaled once, so every position here is in 1x card coordinates.
 */
#include "ArtKit.h"

namespace tavernix::art {
namespace {

const QColor kNavy(24, 46, 112);
const QColor kLattice(70, 104, 190);

void PaintLattice(QPainter& p, const QRectF& field)
{
    p.save();
    p.setClipRect(field);
    p.fillRect(field, kNavy);
    p.setPen(QPen(kLattice, 0.9));
    const qreal step = 8;
    // Each top point sends one line left and one right with a horizontal run equal to the field
    // height, so the lines cross at 45 degrees into diamonds 8 apart. Starting at minus the height
    // lets right-leaning lines from left of the field still cross it, and ending past width plus
    // height does the same for left-leaning ones.
    for (qreal d = -field.height(); d < field.width() + field.height(); d += step) {
        p.drawLine(QPointF(field.left() + d, field.top()),
                   QPointF(field.left() + d - field.height(), field.bottom()));
        p.drawLine(QPointF(field.left() + d, field.top()),
                   QPointF(field.left() + d + field.height(), field.bottom()));
    }
    // Small gold dots in the middle of each lattice diamond.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // Alternate rows shift by half a step, so the row at top + 8 starts at left + 8 instead of
    // left + 4.
    for (qreal y = field.top(); y < field.bottom() + step; y += step)
        for (qreal x = field.left() + step / 2; x < field.right() + step; x += step)
            p.drawEllipse(
                QPointF(x + (static_cast<int>((y - field.top()) / step) % 2 ? step / 2 : 0), y),
                0.9, 0.9);
    p.restore();
}

void PaintMedallion(QPainter& p)
{
    const QPointF centre(kCardSize.width() / 2.0, kCardSize.height() / 2.0);
    p.setPen(QPen(kGold, 1.6));
    p.setBrush(kNavy.darker(130));
    p.drawEllipse(centre, 21, 28);
    p.setPen(QPen(kGold, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 17.5, 24.5);
    // The four signs around the middle, the red ones in warm gold.
    const qreal s = 10;
    FillSuit(p, Suit::Spades, QRectF(centre.x() - s / 2, centre.y() - 18, s, s), Qt::white);
    FillSuit(p, Suit::Clubs, QRectF(centre.x() - s / 2, centre.y() + 8, s, s), Qt::white);
    // Hearts and diamonds sit left and right in gold, spades and clubs above and below in white,
    // each in a 10-pixel box.
    FillSuit(p, Suit::Hearts, QRectF(centre.x() - 14, centre.y() - s / 2, s, s), kGold);
    FillSuit(p, Suit::Diamonds, QRectF(centre.x() + 4, centre.y() - s / 2, s, s), kGold);
    PaintStar(p, centre, 3.2, 1.4, kGold);
}

}  // namespace

QImage DrawCardBack(int scale)
{
    QImage image = TransparentImage(kCardSize * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    PaintCardBlank(p);

    const QRectF field(4, 4, kCardSize.width() - 8, kCardSize.height() - 8);
    QPainterPath field_shape;
    field_shape.addRoundedRect(field, 3.5, 3.5);
    // The save/restore confines the clip to the lattice, so the gold border and the medallion are
    // drawn without it.
    p.save();
    p.setClipPath(field_shape);
    PaintLattice(p, field);
    p.restore();
    p.setPen(QPen(kGold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    PaintMedallion(p);
    return image;
}

}  // namespace tavernix::art
