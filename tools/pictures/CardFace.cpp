/*
 * Draws a card face at scale 1 or 2: the white blank, the rank-and-suit index in the top-left
 * corner and again turned 180 degrees in the bottom-right, then a middle chosen by rank. That
 * middle is a single large sign for an Ace, a pip layout for 2 to 10, or PaintCourt's figure for
 * Jack, Queen and King. The painter is scaled once, so every position here is in 84 x 112 card
 * coordinates and both scales share one layout.
 */
#include "CourtFigure.h"

#include <array>
#include <vector>

namespace tavernix::art {
namespace {

// The side columns keep clear of the corner indices, which reach x = 16 (and 68 upside down).
constexpr qreal kLeft = 29.5, kMid = 42, kRight = 54.5;
// kRow2 and kRow3 split the top-to-bottom span into three equal gaps: 22 + 68/3 ≈ 44.7 and 22 +
// 136/3 ≈ 67.3, used by the Nine and the Ten.
constexpr qreal kTop = 22, kBottom = 90, kCentre = 56;
constexpr qreal kRow2 = kTop + (kBottom - kTop) / 3, kRow3 = kTop + 2 * (kBottom - kTop) / 3;
constexpr QSizeF kPip{14, 15};
// The Ten's middle pips stand between the side columns, so its pips are a little smaller.
constexpr QSizeF kTenPip{12, 13};

struct Pip {
    qreal x, y;
};

// The traditional pip layouts; pips below the middle are printed upside down.
std::vector<Pip> PipLayout(int rank)
{
    // Each entry is a pip centre; DrawCardFace asks only for ranks 2..10, so the empty default is
    // not drawn from.
    switch (rank) {
    case 2: return {{kMid, kTop}, {kMid, kBottom}};
    case 3: return {{kMid, kTop}, {kMid, kCentre}, {kMid, kBottom}};
    case 4: return {{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}};
    case 5:
        return {
            {kLeft, kTop}, {kRight, kTop}, {kMid, kCentre}, {kLeft, kBottom}, {kRight, kBottom}};
    case 6:
        return {{kLeft, kTop},     {kRight, kTop},   {kLeft, kCentre},
                {kRight, kCentre}, {kLeft, kBottom}, {kRight, kBottom}};
    case 7:
        return {{kLeft, kTop},    {kRight, kTop},    {kMid, (kTop + kCentre) / 2},
                {kLeft, kCentre}, {kRight, kCentre}, {kLeft, kBottom},
                {kRight, kBottom}};
    case 8:
        return {{kLeft, kTop},    {kRight, kTop},    {kMid, (kTop + kCentre) / 2},
                {kLeft, kCentre}, {kRight, kCentre}, {kMid, (kCentre + kBottom) / 2},
                {kLeft, kBottom}, {kRight, kBottom}};
    case 9:
        return {{kLeft, kTop},   {kRight, kTop},   {kLeft, kRow2},
                {kRight, kRow2}, {kMid, kCentre},  {kLeft, kRow3},
                {kRight, kRow3}, {kLeft, kBottom}, {kRight, kBottom}};
    case 10:
        return {{kLeft, kTop},
                {kRight, kTop},
                {kMid, (kTop + kRow2) / 2},
                {kLeft, kRow2},
                {kRight, kRow2},
                {kLeft, kRow3},
                {kRight, kRow3},
                {kMid, (kRow3 + kBottom) / 2},
                {kLeft, kBottom},
                {kRight, kBottom}};
    default: return {};
    }
}

void PaintPip(QPainter& p, Suit suit, QPointF centre, QSizeF size, bool upside_down)
{
    // Rotating about the pip's own centre keeps an upside-down pip in the same box, and
    // save/restore stops the turns from piling up across pips.
    p.save();
    p.translate(centre);
    if (upside_down)
        p.rotate(180);
    FillSuit(p, suit, QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
             SuitInk(suit));
    p.restore();
}

QString RankText(int rank)
{
    static const std::array<const char*, 13> names = {"A", "2", "3",  "4", "5", "6", "7",
                                                      "8", "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(names[static_cast<std::size_t>(rank - 1)]);
}

void PaintIndex(QPainter& p, Card card)
{
    QFont font = TextFont(15, true);
    font.setStretch(QFont::Condensed);
    QPainterPath text;
    text.addText(0, 0, font, RankText(card.rank));
    const QRectF bounds = text.boundingRect();
    const qreal max_width = 13.0;
    // Only text wider than 13 pixels is squeezed: a 16-wide text gets a factor of 13/16 ≈ 0.81,
    // and its height is left alone.
    const qreal squeeze = bounds.width() > max_width ? max_width / bounds.width() : 1.0;
    QTransform t;
    // The scale applies before the translation, so x maps to 9.5 + squeeze × (x − centre x): the
    // text centres on x = 9.5 and its top lands at y = 4.
    t.translate(9.5 - bounds.center().x() * squeeze, 4.0 - bounds.top());
    t.scale(squeeze, 1.0);
    p.fillPath(t.map(text), SuitInk(card.suit));
    const qreal pip_width = card.suit == Suit::Diamonds ? 10.0 : 9.0;
    FillSuit(p, card.suit, QRectF(9.5 - pip_width / 2, 20.5, pip_width, 10), SuitInk(card.suit));
}

void PaintAce(QPainter& p, Suit suit)
{
    // Aces other than spades get one 34 x 36 sign in the middle.
    if (suit != Suit::Spades) {
        PaintPip(p, suit, QPointF(kMid, kCentre), QSizeF(34, 36), false);
        return;
    }
    // The ace of spades carries the maker's flourish: a bigger sign in a ring of dots.
    const QRectF box(kMid - 23, kCentre - 25, 46, 48);
    const QPainterPath sign = SuitPath(suit, box);
    p.fillPath(sign, kBlackInk);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SuitPath(suit, box.adjusted(7, 8, -7, -9)));
    // 24 dots at 15-degree steps on a 31-pixel radius around the middle, alternating gold and
    // black and starting gold at the top.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(kMid, kCentre);
        p.rotate(i * 15.0);
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? kBlackInk : kGold);
        p.drawEllipse(QPointF(0, -31), 1.1, 1.1);
        p.restore();
    }
}

}  // namespace

QImage DrawCardFace(int index, int scale)
{
    const Card card = CardForIndex(index);
    QImage image = TransparentImage(kCardSize * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    PaintCardBlank(p);

    for (int half = 0; half < 2; ++half) {
        p.save();
        // Turning 180 degrees about the far corner sends the corner index to the opposite corner
        // upside down: (9.5, 4) lands at (74.5, 108).
        if (half == 1) {
            p.translate(kCardSize.width(), kCardSize.height());
            p.rotate(180);
        }
        PaintIndex(p, card);
        p.restore();
    }

    if (card.rank == 1) {
        PaintAce(p, card.suit);
    } else if (card.rank <= 10) {
        for (const Pip& pip : PipLayout(card.rank))
            PaintPip(p, card.suit, QPointF(pip.x, pip.y), card.rank == 10 ? kTenPip : kPip,
                     pip.y > kCentre + 0.5);
    } else {
        PaintCourt(p, card);
    }
    return image;
}

}  // namespace tavernix::art
