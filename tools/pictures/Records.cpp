#include "ArtKit.h"

namespace tavernix::art {

QImage DrawRecords()
{
    QImage image(kRecordsSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintCloth(p, image.rect(), 11u);

    // A run from Ace to King in alternating colours, fanned as in a hand.
    const QPointF pivot(kRecordsSize.width() / 2.0, 292);
    for (int rank = 1; rank <= 13; ++rank) {
        const int index = rank % 2 ? rank : 39 + rank;  // spades and hearts by turns
        p.save();
        p.translate(pivot);
        p.rotate(-72 + 144.0 * (rank - 1) / 12);
        PaintCardImage(p, DrawCardFace(index, 2), QPointF(0, -104), 0, 112);
        p.restore();
    }

    // Light panels keep the game's dark text readable over the fan.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 246, 214, 226));
    p.drawRoundedRect(QRectF(4, 3, kRecordsSize.width() - 8, 38), 8, 8);
    p.setBrush(QColor(255, 252, 240, 196));
    p.drawRoundedRect(QRectF(4, 46, kRecordsSize.width() - 8, 282), 10, 10);
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 3, kRecordsSize.width() - 8, 38), 8, 8);
    p.drawRoundedRect(QRectF(4, 46, kRecordsSize.width() - 8, 282), 10, 10);
    return image;
}

}  // namespace tavernix::art
