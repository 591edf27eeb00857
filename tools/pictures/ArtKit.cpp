/*
 * Implements the shared painting helpers: card outline and grounds, suit fills, rotated card
 * placement, baize, stars, the two font families, the font check and the seeded generator. The
 * card helpers work in 84 x 112 logical card coordinates, so callers scale the painter first.
 * PaintCardImage and PaintCloth restore the painter state they change, while PaintCardBlank and
 * PaintGreenMarker leave their pen and brush set for the caller.
 */
#include "ArtKit.h"

#include <QFontInfo>
#include <QStringList>
#include <cmath>
#include <numbers>

namespace tavernix::art {

Card CardForIndex(int index)
{
    const int zero = index - 1;
    // Counting from zero makes the suit the block of 13 and the rank the place within it: index 40
    // gives 39, suit 3 (Hearts), rank 1.
    return Card{static_cast<Suit>(zero / 13), zero % 13 + 1};
}

bool IsRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

QColor SuitInk(Suit suit) { return IsRed(suit) ? kRedInk : kBlackInk; }

QImage TransparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPainterPath CardShape()
{
    QPainterPath path;
    // The half-pixel inset puts the 1-pixel edge stroke on pixel centres, so it spans exactly
    // 0..84 by 0..112.
    path.addRoundedRect(QRectF(0.5, 0.5, kCardSize.width() - 1.0, kCardSize.height() - 1.0),
                        kCardRadius, kCardRadius);
    return path;
}

void PaintCardBlank(QPainter& p)
{
    p.setPen(QPen(QColor(96, 96, 104), 1.0));
    p.setBrush(Qt::white);
    p.drawPath(CardShape());
}

void PaintGreenMarker(QPainter& p)
{
    p.setPen(QPen(QColor(170, 220, 170), 1.0));
    p.setBrush(kBoardGreen);
    p.drawPath(CardShape());
    p.setPen(QPen(QColor(0, 96, 0), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5, kCardSize.width() - 7.0, kCardSize.height() - 7.0),
                      kCardRadius - 2, kCardRadius - 2);
}

void FillSuit(QPainter& p, Suit suit, const QRectF& box, const QColor& color)
{
    p.fillPath(SuitPath(suit, box), color);
}

void PaintCardImage(QPainter& p, const QImage& card, QPointF centre, qreal angle, qreal width)
{
    // The height keeps the picture's aspect: an 84 x 112 picture drawn 42 wide is 56 high. Drawing
    // around the origin makes the rotation turn it about its centre.
    const qreal height = width * card.height() / card.width();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(centre);
    p.rotate(angle);
    p.drawImage(QRectF(-width / 2, -height / 2, width, height), card);
    p.restore();
}

void PaintCloth(QPainter& p, const QRect& area, std::uint32_t seed)
{
    p.save();
    QRadialGradient glow(area.center(), std::max(area.width(), area.height()) * 0.75);
    glow.setColorAt(0.0, QColor(18, 150, 18));
    glow.setColorAt(0.7, kBoardGreen);
    glow.setColorAt(1.0, QColor(0, 98, 0));
    p.fillRect(area, glow);
    // Fine diagonal threads make the green read as cloth.
    Rng rng(seed);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        // Points fall on every second row and column, and the start shifts by one every other row:
        // y = 0 starts at left, y = 2 at left + 1, y = 4 at left again, which lines the points up
        // diagonally.
        for (int x = area.left() + (y / 2) % 2; x <= area.right(); x += 2) {
            const int shade = static_cast<int>(rng.Next() % 16);
            // Shades 0..7 give white at alpha 4..11 and shades 8..15 give black over the same
            // alpha range.
            p.setPen(shade < 8 ? QColor(255, 255, 255, 4 + shade) : QColor(0, 0, 0, shade - 4));
            p.drawPoint(x, y);
        }
    }
    p.restore();
}

void PaintStar(QPainter& p, QPointF centre, qreal outer, qreal inner, const QColor& fill)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? outer : inner;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt = centre + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, fill);
}

QFont TitleFont(int pixel_size)
{
    QFont font(QStringLiteral("Comfortaa"));
    font.setPixelSize(pixel_size);
    font.setWeight(QFont::Bold);
    return font;
}

QFont TextFont(int pixel_size, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixel_size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QString MissingFonts()
{
    QStringList missing;
    for (const QFont& font : {TitleFont(20), TextFont(20), TextFont(20, true)}) {
        // QFontInfo names the family actually matched, so a different name means the font was
        // substituted.
        if (QFontInfo(font).family() != font.family())
            missing << font.family();
    }
    // Both TextFont variants share one family, so a missing one would otherwise be listed twice.
    missing.removeDuplicates();
    return missing.join(QStringLiteral(", "));
}

// Xorshift maps a nonzero state to a nonzero state, which is why the constructor turns a zero seed
// into 1; one seed always gives the same sequence.
std::uint32_t Rng::Next()
{
    // xorshift32: tiny and identical everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Dividing by 2^32 puts the fraction in [0, 1), so the result lies in [lo, hi).
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

}  // namespace tavernix::art
