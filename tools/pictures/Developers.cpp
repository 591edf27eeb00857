#include "ArtKit.h"

namespace tavernix::art {
namespace {

const QColor kLinkBlue(22, 58, 176);
const QColor kInk(42, 34, 24);
const QColor kRoleGreen(11, 90, 26);
constexpr int kLargestLink = 20;
constexpr int kSmallestLink = 9;

struct Shape {
    QPainterPath glyphs;
    QRectF underline;
    QRectF Bounds() const { return glyphs.boundingRect().united(underline); }
};

Shape LinkShape(const QFont& font, const QString& text)
{
    Shape s;
    s.glyphs.addText(0, 0, font, text);
    const QRectF g = s.glyphs.boundingRect();
    const qreal thickness = std::max(1.0, font.pixelSize() / 14.0);
    s.underline = QRectF(g.left(), font.pixelSize() * 0.14 + 1.0, g.width(), thickness);
    return s;
}

// The biggest font that fits the area, squeezed sideways only when even the smallest is too wide.
LinkText FitLink(const QString& text, const QRect& area, bool centred)
{
    LinkText link;
    link.text = text;
    link.area = area;
    const QRectF room = QRectF(area).adjusted(2, 2, -2, -2);
    QRectF ink;
    bool fits = false;
    for (int size = kLargestLink; size >= kSmallestLink && !fits; --size) {
        // A condensed face two sizes up reads better than a normal one two sizes down.
        for (bool condensed : {false, true}) {
            if (condensed && size + 2 > kLargestLink)
                break;
            link.font = TextFont(condensed ? size + 2 : size);
            link.font.setStretch(condensed ? QFont::Condensed : QFont::Unstretched);
            ink = LinkShape(link.font, text).Bounds();
            fits = ink.width() <= room.width() && ink.height() <= room.height();
            if (fits)
                break;
        }
    }
    if (ink.width() > room.width())
        link.stretch = room.width() / ink.width();
    const qreal width = ink.width() * link.stretch;
    const qreal left = centred ? room.center().x() - width / 2 : room.left();
    const qreal top = room.center().y() - ink.height() / 2;
    link.baseline = QPointF(left - ink.left() * link.stretch, top - ink.top());
    link.ink_bounds = QRectF(left, top, width, ink.height());
    return link;
}

void PaintLink(QPainter& p, const LinkText& link)
{
    if (link.text.isEmpty())
        return;
    const Shape s = LinkShape(link.font, link.text);
    p.save();
    p.translate(link.baseline);
    p.scale(link.stretch, 1.0);
    p.fillPath(s.glyphs, kLinkBlue);
    p.fillRect(s.underline, kLinkBlue);
    p.restore();
}

qreal PaintText(QPainter& p, const QString& text, const QFont& font, const QColor& colour,
                QPointF baseline, Qt::Alignment align = Qt::AlignLeft)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const qreal width = path.boundingRect().right();
    if (align & Qt::AlignRight)
        baseline.rx() -= width;
    else if (align & Qt::AlignHCenter)
        baseline.rx() -= width / 2;
    p.fillPath(path.translated(baseline), colour);
    return width;
}

void PaintDivider(QPainter& p, qreal y, qreal left, qreal right)
{
    const qreal middle = (left + right) / 2;
    p.setPen(QPen(kGold, 1.5));
    p.drawLine(QPointF(left, y), QPointF(middle - 50, y));
    p.drawLine(QPointF(middle + 50, y), QPointF(right, y));
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int i = 0; i < 4; ++i)
        FillSuit(p, suits[i], QRectF(middle - 40 + i * 21, y - 7, 14, 14), SuitInk(suits[i]));
}

void PaintCredits(QPainter& p)
{
    PaintText(p, QStringLiteral("Пасьянс Tavernix"), TitleFont(26), kRoleGreen, QPointF(10, 34));
    PaintText(p, QStringLiteral("Розробники: команда Tavernix"), TitleFont(19), kInk,
              QPointF(10, 68));
    PaintDivider(p, 140, 20, 470);

    const QString roles[] = {QStringLiteral("Програмування"), QStringLiteral("Малюнки"),
                             QStringLiteral("Музика і звуки"), QStringLiteral("Правила і тексти")};
    qreal y = 196;
    for (const QString& role : roles) {
        PaintText(p, role, TitleFont(21), kRoleGreen, QPointF(240, y), Qt::AlignRight);
        PaintText(p, QStringLiteral("—  команда Tavernix"), TextFont(19), kInk, QPointF(254, y));
        y += 44;
    }
    QFont thanks = TextFont(18);
    thanks.setItalic(true);
    PaintText(p, QStringLiteral("Дякуємо, що граєте!"), thanks, kRoleGreen, QPointF(245, 398),
              Qt::AlignHCenter);
    PaintDivider(p, 428, 140, 660);
    PaintText(p, QStringLiteral("Пишіть нам:"), TitleFont(18), kInk, QPointF(262, 471),
              Qt::AlignRight);
}

void PaintCourtFan(QPainter& p)
{
    const int cards[] = {50, 12, 37,
                         13};  // Jack of hearts, Queen of spades, Jack of diamonds, King of spades
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(648, 400);
        p.rotate(-24 + 16.0 * i);
        PaintCardImage(p, DrawCardFace(cards[i], 2), QPointF(0, -140), 0, 112);
        p.restore();
    }
}

}  // namespace

DevelopersLayout LayOutDevelopers(const QString& web, const QString& mail)
{
    return {FitLink(web, kWebLinkArea, false), FitLink(mail, kMailLinkArea, true)};
}

QImage DrawDevelopersBackground()
{
    QImage image(kDevelopersSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintCloth(p, image.rect(), 3u);
    p.setPen(QPen(kGold, 2));
    p.setBrush(QColor(253, 248, 232));
    p.drawRoundedRect(QRectF(image.rect()).adjusted(3, 3, -3, -3), 12, 12);
    PaintCourtFan(p);
    PaintCredits(p);
    return image;
}

QImage DrawDevelopers(const QString& web, const QString& mail)
{
    QImage image = DrawDevelopersBackground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const DevelopersLayout layout = LayOutDevelopers(web, mail);
    PaintLink(p, layout.web);
    PaintLink(p, layout.mail);
    return image;
}

}  // namespace tavernix::art
