#include "ArtKit.h"

#include <QPolygonF>
#include <QTransform>

namespace tavernix::art {
namespace {

// The heading's letters run from y 8 to 36 in the window, the level title's from 52.
const QRectF kHeadingPanel(6, 3, kRecordsSize.width() - 12, 40);
const QRectF kTablePanel(6, 47, kRecordsSize.width() - 12, kRecordsSize.height() - 53);
constexpr qreal kFanMargin = 8;
constexpr int kFanCards = 13;
constexpr qreal kCardWidth = 112;
constexpr qreal kCardHeight = kCardWidth * 4 / 3;
constexpr qreal kCardReach = 104;  // from the pivot to each card's centre

// Where card `rank` of the fan lies, with the pivot at the origin.
QTransform FanCard(int rank)
{
    QTransform t;
    t.rotate(-72 + 144.0 * (rank - 1) / (kFanCards - 1));
    t.translate(0, -kCardReach);
    return t;
}

QRectF CardBox() { return {-kCardWidth / 2, -kCardHeight / 2, kCardWidth, kCardHeight}; }

// The fan in its own units, sized and placed to rest on the table panel's floor.
QTransform FanPlacement()
{
    QRectF bounds;
    for (int rank = 1; rank <= kFanCards; ++rank)
        bounds |= FanCard(rank).mapRect(CardBox());
    const QRectF room = kTablePanel.adjusted(kFanMargin, kFanMargin, -kFanMargin, -kFanMargin);
    const qreal size =
        std::min({1.0, room.width() / bounds.width(), room.height() / bounds.height()});
    QTransform t;
    t.translate(room.center().x() - bounds.center().x() * size,
                room.bottom() - bounds.bottom() * size);
    t.scale(size, size);
    return t;
}

}  // namespace

RecordsLayout LayOutRecords()
{
    const QTransform place = FanPlacement();
    QRectF fan;
    for (int rank = 1; rank <= kFanCards; ++rank)
        fan |= (FanCard(rank) * place).mapRect(CardBox());
    return {kHeadingPanel, kTablePanel, fan};
}

QImage DrawRecords(int scale)
{
    QImage image(kRecordsSize * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintCloth(p, image.rect(), 11u);  // the weave in device pixels, fine at either scale
    p.scale(scale, scale);

    // A run from Ace to King in alternating colours, fanned as in a hand.
    const QTransform place = FanPlacement();
    for (int rank = 1; rank <= kFanCards; ++rank) {
        const int index = rank % 2 ? rank : 39 + rank;  // spades and hearts by turns
        p.save();
        p.setTransform(FanCard(rank) * place, true);
        PaintCardImage(p, DrawCardFace(index, 2 * scale), QPointF(0, 0), 0, kCardWidth);
        p.restore();
    }

    // Light panels keep the game's dark text readable over the fan.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 246, 214, 226));
    p.drawRoundedRect(kHeadingPanel, 8, 8);
    p.setBrush(QColor(255, 252, 240, 196));
    p.drawRoundedRect(kTablePanel, 10, 10);
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kHeadingPanel, 8, 8);
    p.drawRoundedRect(kTablePanel, 10, 10);
    return image;
}

}  // namespace tavernix::art
