/*
 * Draws the middle of a Jack, Queen or King: a cream frame whose upper half holds one figure and
 * whose lower half holds the same figure turned 180 degrees, then a gold midline and a border in
 * the suit's ink. PaintHalf moves the origin to the frame's corner and clips to the upper 44.5
 * pixels. It then paints in a fixed order (Queen's hair, robe, head, headwear, held object, corner
 * sign), so later parts cover earlier ones. Rank chooses clothing, face, headwear and held object;
 * PaletteFor chooses colours by suit, with hair by rank as well.
 */
#include "CourtFigure.h"

namespace tavernix::art {
namespace {

// The frame around the figure; each half holds the same figure, the lower one upside down.
const QRectF kFrame(17.5, 11.5, 49, 89);
// The frame's centre, (42, 56), is the card's centre, so turning 180 degrees about the card maps
// the frame onto itself; kHalf, 89 / 2, is where the two halves meet.
constexpr qreal kHalf = 44.5;
// kCx is the frame's horizontal middle, 49 / 2, the axis the figure is drawn around.
constexpr qreal kCx = 24.5;

const QColor kSkin(250, 216, 176);
const QColor kOutline(52, 36, 30);
const QColor kSilver(206, 210, 222);
const QColor kWood(124, 80, 40);
const QColor kLeaf(40, 120, 50);

struct Palette {
    QColor robe;
    QColor accent;
    QColor hair;
    QColor petal;
};

// Black suits never use red, so a red pixel always means a red suit.
Palette PaletteFor(Card card)
{
    // Each suit gives one rank a different hair colour: light grey for the spade King, golden for
    // the club Queen, brown for the diamond King and fair for the heart Jack. petal is used only
    // by the Queen's flower.
    switch (card.suit) {
    case Suit::Spades:
        return {QColor(36, 62, 150), QColor(110, 60, 150),
                card.rank == 13 ? QColor(210, 210, 214) : QColor(58, 44, 36),
                QColor(170, 150, 235)};
    case Suit::Clubs:
        return {QColor(28, 110, 64), QColor(40, 72, 150),
                card.rank == 12 ? QColor(226, 186, 90) : QColor(120, 82, 44),
                QColor(250, 250, 255)};
    case Suit::Diamonds:
        return {QColor(214, 100, 22), QColor(178, 26, 40),
                card.rank == 13 ? QColor(140, 96, 50) : QColor(214, 170, 80), QColor(255, 230, 90)};
    case Suit::Hearts:
        return {QColor(178, 22, 46), QColor(52, 80, 170),
                card.rank == 11 ? QColor(214, 170, 80) : QColor(88, 58, 40), QColor(240, 90, 120)};
    }
    return {};
}

void Outlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal width = 0.6)
{
    // Round caps and joins keep the thin outlines smooth at corners; the pen and brush stay set
    // after the call.
    p.setPen(QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath RobePath()
{
    QPainterPath robe;
    // The robe reaches kHalf + 1, past the clip, so its bottom edge is cut off and no outline
    // shows where the two halves meet.
    robe.moveTo(3, kHalf + 1);
    robe.lineTo(3, 38);
    robe.cubicTo(4, 31, 12, 28, 19, 27);
    robe.lineTo(30, 27);
    robe.cubicTo(37, 28, 45, 31, 46, 38);
    robe.lineTo(46, kHalf + 1);
    robe.closeSubpath();
    return robe;
}

void PaintRobe(QPainter& p, Card card, const Palette& c)
{
    const QPainterPath robe = RobePath();
    Outlined(p, robe, c.robe);
    p.save();
    // The clip keeps the ermine, bodice or stripes inside the robe; the outline is stroked again
    // afterwards because those fills covered its inner side.
    p.setClipPath(robe);
    if (card.rank == 13) {
        // The King's cloak has an ermine front.
        p.fillRect(QRectF(20.5, 27, 8, 20), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlackInk);
        // Two columns of small black spots, 4 pixels apart down the ermine strip, stop at the half
        // line.
        for (qreal y = 31; y < kHalf; y += 4)
            for (qreal x : {22.5, 26.5})
                p.drawEllipse(QPointF(x + (static_cast<int>(y) % 8 ? 1.0 : 0.0), y), 0.7, 1.1);
    } else if (card.rank == 12) {
        // The Queen's gown: a lace yoke over a bodice of the second colour.
        p.fillRect(QRectF(17, 27, 15, 20), c.accent);
        p.setPen(QPen(Qt::white, 0.8));
        for (qreal x = 6; x < 46; x += 3.2)
            p.drawArc(QRectF(x, 28.5, 3.2, 3.2), 180 * 16, 180 * 16);
    } else {
        // The Jack's doublet is parti-coloured.
        p.fillRect(QRectF(kCx, 25, 25, 22), c.accent);
        // The accent fill covers the side right of kCx, splitting the doublet at the figure's
        // middle; gold bands then cross both sides every 4 pixels.
        p.setPen(QPen(kGold, 1.0));
        for (qreal y = 33; y < kHalf; y += 4)
            p.drawLine(QPointF(3, y), QPointF(46, y));
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 0.6));
    p.drawPath(robe);

    QPainterPath collar;
    collar.moveTo(18, 27);
    collar.lineTo(kCx, 34);
    collar.lineTo(31, 27);
    collar.closeSubpath();
    Outlined(p, collar, kGold);
    // The chest sign is gold on red suits and white on black suits.
    FillSuit(p, card.suit, QRectF(kCx - 2.5, 36.5, 5, 5.5), IsRed(card.suit) ? kGold : Qt::white);
}

void PaintLongHair(QPainter& p, const Palette& c)
{
    // The robe and head are drawn after this and cover its middle, so only the strands beside the
    // face remain.
    QPainterPath hair;
    hair.moveTo(17.5, 12);
    hair.cubicTo(14, 20, 14, 27, 12.5, 31);
    hair.lineTo(36.5, 31);
    hair.cubicTo(35, 27, 35, 20, 31.5, 12);
    hair.closeSubpath();
    Outlined(p, hair, c.hair);
}

void PaintHead(QPainter& p, Card card, const Palette& c)
{
    // The neck goes first, so the head ellipse, which reaches down to y = 22.5, overlaps its top.
    Outlined(
        p,
        [] {
            QPainterPath neck;
            neck.addRect(QRectF(22, 20, 5, 8));
            return neck;
        }(),
        kSkin);
    QPainterPath head;
    head.addEllipse(QPointF(kCx, 15.5), 6, 7);
    Outlined(p, head, kSkin);

    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(22.3, 14.8), 0.8, 0.8);
    p.drawEllipse(QPointF(26.7, 14.8), 0.8, 0.8);
    p.setPen(QPen(kOutline, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(24.6, 15), QPointF(24, 18), QPointF(25.2, 18.2)}));
    p.setPen(QPen(QColor(128, 64, 54), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23.2, 20.2), QPointF(25.8, 20.2));

    if (card.rank == 13) {
        // The beard's outer curve runs from cheek to chin and back up, while its inner curve
        // leaves the mouth uncovered; two strokes in a darker hair shade form the moustache.
        QPainterPath beard;
        beard.moveTo(18.6, 16);
        beard.cubicTo(18.8, 24, 22, 28, kCx, 28.5);
        beard.cubicTo(27, 28, 30.2, 24, 30.4, 16);
        beard.lineTo(28.6, 18.6);
        beard.cubicTo(27.5, 21.6, 21.5, 21.6, 20.4, 18.6);
        beard.closeSubpath();
        Outlined(p, beard, c.hair);
        p.setPen(QPen(c.hair.darker(130), 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21.5, 19), QPointF(kCx, 18.6));
        p.drawLine(QPointF(kCx, 18.6), QPointF(27.5, 19));
    } else if (card.rank == 12) {
        QPainterPath fringe;
        fringe.moveTo(18.5, 13.5);
        fringe.cubicTo(19, 7.5, 30, 7.5, 30.5, 13.5);
        fringe.cubicTo(27, 10.5, 22, 10.5, 18.5, 13.5);
        Outlined(p, fringe, c.hair, 0.4);
    } else {
        QPainterPath curls;
        curls.addEllipse(QPointF(18.6, 15), 1.8, 3.2);
        curls.addEllipse(QPointF(30.4, 15), 1.8, 3.2);
        Outlined(p, curls, c.hair, 0.4);
    }
}

void PaintHeadwear(QPainter& p, Card card, const Palette& c)
{
    if (card.rank == 13) {
        QPainterPath crown;
        crown.moveTo(18, 10.5);
        crown.lineTo(17.5, 1.5);
        crown.lineTo(21, 5);
        crown.lineTo(kCx, 0.5);
        crown.lineTo(28, 5);
        crown.lineTo(31.5, 1.5);
        crown.lineTo(31, 10.5);
        crown.closeSubpath();
        Outlined(p, crown, kGold);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawEllipse(QPointF(kCx, 8), 1.3, 1.3);
        p.setBrush(Qt::white);
        for (const QPointF& tip : {QPointF(17.6, 1.6), QPointF(kCx, 0.9), QPointF(31.4, 1.6)})
            p.drawEllipse(tip, 0.9, 0.9);
    } else if (card.rank == 12) {
        QPainterPath tiara;
        tiara.moveTo(18.5, 9.5);
        tiara.cubicTo(19, 1.5, 30, 1.5, 30.5, 9.5);
        tiara.cubicTo(27, 7.5, 22, 7.5, 18.5, 9.5);
        Outlined(p, tiara, kGold, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawEllipse(QPointF(kCx, 4.6), 1.4, 1.4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(21, 6.4), 0.8, 0.8);
        p.drawEllipse(QPointF(28, 6.4), 0.8, 0.8);
    } else {
        QPainterPath feather;
        // The feather is drawn before the cap so the cap covers its base.
        feather.moveTo(29, 6);
        feather.cubicTo(33, 0, 39, -1, 43, 1);
        feather.cubicTo(38, 1.5, 34, 4, 30.5, 8);
        feather.closeSubpath();
        Outlined(p, feather, Qt::white, 0.4);
        QPainterPath cap;
        cap.moveTo(15.5, 10.5);
        cap.cubicTo(16, 2.5, 33, 2.5, 33.5, 10.5);
        cap.cubicTo(28, 8.5, 21, 8.5, 15.5, 10.5);
        Outlined(p, cap, c.accent);
        p.setPen(QPen(kGold, 1.2));
        p.drawLine(QPointF(17.5, 9.2), QPointF(31.5, 9.2));
    }
}

// A small skin ellipse drawn after the held object, so the object looks gripped.
void PaintHand(QPainter& p, QPointF at)
{
    QPainterPath hand;
    hand.addEllipse(at, 2.3, 2.0);
    Outlined(p, hand, kSkin, 0.5);
}

// The King holds a sword, the Queen a flower and the Jack an axe, all on the figure's right.
void PaintAttribute(QPainter& p, Card card, const Palette& c)
{
    if (card.rank == 13) {
        QPainterPath blade;
        blade.moveTo(39, 31);
        blade.lineTo(39, 5);
        blade.lineTo(40.2, 2.5);
        blade.lineTo(41.4, 5);
        blade.lineTo(41.4, 31);
        blade.closeSubpath();
        Outlined(p, blade, kSilver, 0.5);
        QPainterPath guard;
        guard.addRoundedRect(QRectF(36, 29.5, 8.4, 2), 0.8, 0.8);
        Outlined(p, guard, kGold, 0.5);
        PaintHand(p, QPointF(40.2, 34));
    } else if (card.rank == 12) {
        p.setPen(QPen(kLeaf, 1.0));
        p.drawLine(QPointF(40.5, 34), QPointF(41, 11));
        QPainterPath leaf;
        leaf.moveTo(40.8, 22);
        leaf.quadTo(45, 18, 46, 21);
        leaf.quadTo(44, 24, 40.8, 22);
        Outlined(p, leaf, kLeaf, 0.4);
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(41, 9.5);
            // Five petals at 72-degree steps around (41, 9.5); the gold middle drawn after them
            // covers their inner ends.
            p.rotate(i * 72.0);
            QPainterPath petal;
            petal.addEllipse(QPointF(0, -2.4), 1.8, 2.3);
            Outlined(p, petal, c.petal, 0.4);
            p.restore();
        }
        QPainterPath middle;
        middle.addEllipse(QPointF(41, 9.5), 1.3, 1.3);
        Outlined(p, middle, kGold, 0.3);
        PaintHand(p, QPointF(40.5, 34));
    } else {
        // The flat-capped shaft starts below the clip edge, so it runs into the midline with no
        // visible end.
        p.setPen(QPen(kWood, 1.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(42, kHalf + 1), QPointF(42, 4));
        QPainterPath axe;
        axe.moveTo(42.6, 6);
        axe.cubicTo(46, 5, 47.5, 8, 47, 12);
        axe.cubicTo(45.5, 10.5, 44, 10.5, 42.6, 11);
        axe.closeSubpath();
        axe.moveTo(42, 0.5);
        axe.lineTo(43.2, 4.5);
        axe.lineTo(40.8, 4.5);
        axe.closeSubpath();
        Outlined(p, axe, kSilver, 0.5);
        PaintHand(p, QPointF(42, 33));
    }
}

void PaintHalf(QPainter& p, Card card)
{
    const Palette c = PaletteFor(card);
    p.save();
    p.translate(kFrame.topLeft());
    p.setClipRect(QRectF(0, 0, kFrame.width(), kHalf));
    // Only the Queen has long hair, painted first so everything else lies over it.
    if (card.rank == 12)
        PaintLongHair(p, c);
    PaintRobe(p, card, c);
    PaintHead(p, card, c);
    PaintHeadwear(p, card, c);
    PaintAttribute(p, card, c);
    // A small suit sign in the frame's top-left corner, which lands turned in the opposite corner
    // for the lower half.
    FillSuit(p, card.suit, QRectF(2.5, 2.5, 8, 8.5), SuitInk(card.suit));
    p.restore();
}

}  // namespace

// The second PaintHalf, turned about the card centre, fills the frame's lower half exactly because
// the frame is centred there. The gold midline comes after both halves and lies over the seam, and
// the suit-coloured border comes last so no figure covers it; the pen and brush are left changed.
void PaintCourt(QPainter& p, Card card)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 246, 228));
    p.drawRect(kFrame);
    PaintHalf(p, card);
    p.save();
    p.translate(kCardSize.width(), kCardSize.height());
    p.rotate(180);
    PaintHalf(p, card);
    p.restore();
    p.setPen(QPen(kGold, 0.8));
    p.drawLine(QPointF(kFrame.left(), kFrame.center().y()),
               QPointF(kFrame.right(), kFrame.center().y()));
    p.setPen(QPen(SuitInk(card.suit), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kFrame);
}

}  // namespace tavernix::art
