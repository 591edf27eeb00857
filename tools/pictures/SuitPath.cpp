/*
 * Builds the four suit signs as painter paths in a 100 by 100 unit box, then maps the chosen sign
 * onto any rectangle. Spade, heart and diamond are single closed outlines; the club is a union of
 * four circles and a stem.
 */
#include "ArtKit.h"

#include <QTransform>

namespace tavernix::art {
namespace {

// Each sign is drawn in a 100 x 100 box, then mapped onto the wanted box.

QPainterPath Spade()
{
    QPainterPath p;
    p.moveTo(50, 0);
    p.cubicTo(42, 18, 2, 36, 2, 60);
    p.cubicTo(2, 77, 14, 86, 27, 86);
    p.cubicTo(37, 86, 44, 81, 47.5, 75);
    p.cubicTo(47, 87, 42, 95, 32, 100);
    p.lineTo(68, 100);
    p.cubicTo(58, 95, 53, 87, 52.5, 75);
    p.cubicTo(56, 81, 63, 86, 73, 86);
    p.cubicTo(86, 86, 98, 77, 98, 60);
    p.cubicTo(98, 36, 58, 18, 50, 0);
    p.closeSubpath();
    return p;
}

QPainterPath Heart()
{
    QPainterPath p;
    p.moveTo(50, 100);
    p.cubicTo(40, 84, 0, 62, 0, 32);
    p.cubicTo(0, 13, 12, 2, 26, 2);
    p.cubicTo(38, 2, 46, 10, 50, 20);
    p.cubicTo(54, 10, 62, 2, 74, 2);
    p.cubicTo(88, 2, 100, 13, 100, 32);
    p.cubicTo(100, 62, 60, 84, 50, 100);
    p.closeSubpath();
    return p;
}

QPainterPath Diamond()
{
    QPainterPath p;
    p.moveTo(50, 0);
    // The diamond spans x 12 to 88, narrower than the box, and its sides curve inwards through
    // quadratic arcs.
    p.quadTo(68, 28, 88, 50);
    p.quadTo(68, 72, 50, 100);
    p.quadTo(32, 72, 12, 50);
    p.quadTo(32, 28, 50, 0);
    p.closeSubpath();
    return p;
}

QPainterPath Club()
{
    QPainterPath leaves;
    leaves.addEllipse(QPointF(50, 24), 22, 22);
    QPainterPath left;
    left.addEllipse(QPointF(26, 58), 22, 22);
    QPainterPath right;
    right.addEllipse(QPointF(74, 58), 22, 22);
    QPainterPath heart_of_it;
    heart_of_it.addEllipse(QPointF(50, 50), 13, 13);
    QPainterPath stem;
    stem.moveTo(46, 56);
    stem.cubicTo(46, 80, 42, 93, 32, 100);
    stem.lineTo(68, 100);
    stem.cubicTo(58, 93, 54, 80, 54, 56);
    stem.closeSubpath();
    // The three leaves leave an open gap around (50, 50), which the small central circle fills.
    // The union merges all parts into one outline.
    return leaves.united(left).united(right).united(heart_of_it).united(stem);
}

}  // namespace

QPainterPath SuitPath(Suit suit, const QRectF& box)
{
    QPainterPath unit;
    // An enum value outside these four cases leaves unit empty, so an empty path is returned.
    switch (suit) {
    case Suit::Spades: unit = Spade(); break;
    case Suit::Clubs: unit = Club(); break;
    case Suit::Diamonds: unit = Diamond(); break;
    case Suit::Hearts: unit = Heart(); break;
    }
    // A unit point (x, y) lands at (left + x*w/100, top + y*h/100). For example, box (10, 20, 44,
    // 44) puts the spade's tip (50, 0) at (32, 20). A non-square box stretches the sign.
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / 100.0, box.height() / 100.0);
    return t.map(unit);
}

}  // namespace tavernix::art
