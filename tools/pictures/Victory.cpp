/*
 * Paints the victory picture in 1x units over cloth: a soft radial light, confetti, two mirrored
 * laurel branches, five stars in an arc, and the gold title with its subtitle. Each layer paints
 * over the ones before it, so the title ends up on top. Confetti comes from Rng with a fixed seed.
 */
#include "ArtKit.h"

#include <QLinearGradient>
#include <cmath>
#include <numbers>

namespace tavernix::art {
namespace {

const QColor kLeafGold(236, 196, 84);
const QColor kLeafEdge(110, 72, 8);

// Bernstein form of a cubic Bézier from a to d with controls b and c: t 0 gives a and t 1 gives d.
QPointF OnCubic(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// One laurel branch rising from the bottom middle; mirrored for the other side.
void PaintLaurel(QPainter& p, bool mirrored)
{
    p.save();
    // Flipping x about the window width turns x into width - x, so the second branch rises 388 px
    // from the right edge.
    if (mirrored) {
        p.translate(kVictorySize.width(), 0);
        p.scale(-1, 1);
    }
    const QPointF a(388, 420), b(210, 420), c(120, 300), d(170, 110);
    QPainterPath stem;
    stem.moveTo(a);
    stem.cubicTo(b, c, d);
    p.setPen(QPen(kLeafEdge, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);

    // Fifteen leaf pairs at t = 1/16 through 15/16, so none sits on the stem's ends. Leaf size
    // shrinks from 29.375 to 20.625 towards the tip.
    const int leaves = 15;
    for (int i = 1; i <= leaves; ++i) {
        const qreal t = i / (leaves + 1.0);
        const QPointF at = OnCubic(a, b, c, d, t);
        // The heading comes from a point 0.01 further along; the min keeps t on the curve.
        const QPointF ahead = OnCubic(a, b, c, d, std::min(1.0, t + 0.01));
        const qreal heading =
            std::atan2(ahead.y() - at.y(), ahead.x() - at.x()) * 180 / std::numbers::pi;
        const qreal size = 30 - 10 * t;
        for (int side : {-1, 1}) {
            p.save();
            p.translate(at);
            // The two leaves of a pair spread 38 degrees to either side of the stem's heading.
            p.rotate(heading + side * 38);
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            // Two mirrored curves joined at (0, 0) and (size, 0) form the leaf, with a midrib
            // drawn along the x axis.
            leaf.cubicTo(size * 0.35, -size * 0.32, size * 0.8, -size * 0.25, size, 0);
            leaf.cubicTo(size * 0.8, size * 0.25, size * 0.35, size * 0.32, 0, 0);
            QLinearGradient shade(0, -size * 0.3, 0, size * 0.3);
            shade.setColorAt(0, kLeafGold.lighter(120));
            shade.setColorAt(1, kLeafGold.darker(125));
            p.setPen(QPen(kLeafEdge, 1.2));
            p.setBrush(shade);
            p.drawPath(leaf);
            p.setPen(QPen(kLeafEdge, 0.8));
            p.drawLine(QPointF(size * 0.1, 0), QPointF(size * 0.85, 0));
            p.restore();
        }
    }
    // Berries near the top of the branch.
    for (qreal t : {0.55, 0.75, 0.92}) {
        // Berries sit 14 px right of and 4 px below the stem points at t 0.55, 0.75 and 0.92.
        const QPointF at = OnCubic(a, b, c, d, t) + QPointF(14, 4);
        p.setPen(QPen(kLeafEdge, 1));
        p.setBrush(QColor(196, 30, 40));
        p.drawEllipse(at, 4.5, 4.5);
    }
    p.restore();
}

void PaintConfetti(QPainter& p)
{
    const QColor colours[] = {QColor(255, 214, 64), QColor(240, 60, 70), QColor(90, 160, 255),
                              QColor(255, 255, 255), QColor(250, 140, 40)};
    Rng rng(20240601u);
    for (int i = 0; i < 130; ++i) {
        // Up to 130 pieces: points inside the title box are skipped, so fewer are drawn.
        const QPointF at(rng.Uniform(10, 790), rng.Uniform(10, 462));
        // Keep the middle clear for the title.
        if (at.x() > 190 && at.x() < 610 && at.y() > 130 && at.y() < 340)
            continue;
        const QColor& colour = colours[rng.Next() % 5];
        p.save();
        p.translate(at);
        // The rotation is drawn from rng before the star-or-strip choice, so both branches consume
        // the same numbers.
        p.rotate(rng.Uniform(0, 180));
        // When Next() % 3 is 0, the painter is restored first and the star is painted unrotated at
        // the point; otherwise an 8 by 3.2 strip is drawn rotated.
        if (rng.Next() % 3 == 0) {
            p.restore();
            PaintStar(p, at, rng.Uniform(5, 11), 0, colour);
            continue;
        }
        p.fillRect(QRectF(-4, -1.6, 8, 3.2), colour);
        p.restore();
    }
}

void PaintTitle(QPainter& p)
{
    const QString title = QStringLiteral("Перемога!");
    QPainterPath text;
    text.addText(0, 0, TitleFont(104), title);
    const QRectF bounds = text.boundingRect();
    // Centres the title's ink on (width/2, 232).
    const QPointF shift = QPointF(kVictorySize.width() / 2.0, 232) - bounds.center();
    text.translate(shift);

    // A translucent dark-green copy offset by (4, 5) goes down first as the shadow.
    p.fillPath(text.translated(4, 5), QColor(0, 40, 0, 150));
    // The gradient spans the shifted text's own top to bottom, so the letters run light to dark.
    QLinearGradient gold(0, shift.y() + bounds.top(), 0, shift.y() + bounds.bottom());
    gold.setColorAt(0.0, QColor(255, 244, 170));
    gold.setColorAt(0.5, QColor(246, 196, 60));
    gold.setColorAt(1.0, QColor(196, 120, 20));
    p.setPen(QPen(QColor(90, 50, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(text);

    QPainterPath sub;
    sub.addText(0, 0, TitleFont(30), QStringLiteral("Усі карти на своїх місцях"));
    sub.translate(QPointF(kVictorySize.width() / 2.0, 322) - sub.boundingRect().center());
    p.fillPath(sub.translated(2, 2), QColor(0, 40, 0, 150));
    p.fillPath(sub, QColor(255, 250, 225));
}

}  // namespace

QImage DrawVictory(int scale)
{
    QImage image(kVictorySize * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintCloth(p, image.rect(), 7u);  // the weave in device pixels, fine at either scale
    p.scale(scale, scale);

    // A soft spotlight behind the title.
    QRadialGradient light(QPointF(400, 236), 300);
    light.setColorAt(0, QColor(255, 255, 200, 70));
    light.setColorAt(1, QColor(255, 255, 200, 0));
    p.fillRect(QRect(QPoint(0, 0), kVictorySize), light);

    PaintConfetti(p);
    PaintLaurel(p, false);
    PaintLaurel(p, true);
    // Stars at x 300 to 500 in 50 px steps. The middle one is raised 14 px with larger arguments,
    // 22 and 9; the second and fourth are raised 6 px.
    for (int i = 0; i < 5; ++i)
        PaintStar(p, QPointF(300 + i * 50, 96 - (i == 2 ? 14 : (i % 2 ? 6 : 0))), i == 2 ? 22 : 15,
                  i == 2 ? 9 : 6, QColor(255, 220, 80));
    PaintTitle(p);
    return image;
}

}  // namespace tavernix::art
