/*
 * Draws the developers window: a cloth background, a cream rounded sheet, a fan of four court
 * cards and the credits, with the web and mail links painted on top. LayOutDevelopers fits each
 * link string into its fixed area. DrawDevelopers paints those links over the image from
 * DrawDevelopersBackground. Everything except the cloth is drawn in 1x units under a painter
 * scaled by the scale argument. FitLink measures and PaintLink draws through the same LinkShape,
 * so the measured ink and the painted ink match.
 */
#include "ArtKit.h"

#include <utility>

namespace tavernix::art {
namespace {

const QColor kLinkBlue(22, 58, 176);
const QColor kInk(42, 34, 24);
const QColor kRoleGreen(11, 90, 26);
constexpr int kLargestLink = 20;
constexpr int kSmallestLink = 9;
// The developers window shows this much of the picture, from its top-left corner.
constexpr QSize kShown{795, 494};

struct Shape {
    QPainterPath glyphs;
    QRectF underline;
    QRectF Bounds() const { return glyphs.boundingRect().united(underline); }
};

// The glyphs have their baseline at y 0, so glyph tops are negative. The underline sits just below
// the baseline and grows with pixel size: at 14 px its top is 0.14*14+1 = 2.96 and its thickness
// is max(1, 1) = 1.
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
    // A 2 px inset on every side keeps the ink off the area's edges.
    const QRectF room = QRectF(area).adjusted(2, 2, -2, -2);
    QRectF ink;
    bool fits = false;
    // Sizes run from 20 down to 9 px. Each size tries the normal face first, then the condensed
    // face two sizes up, so size 16 tries normal 16, then condensed 18. Sizes 20 and 19 skip the
    // condensed try because size+2 would pass 20. If nothing fits, font and ink stay at the last
    // try, condensed 11.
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
    // Only a width overflow after every try sets the sideways stretch: ink 300 wide in a room 240
    // wide gives 0.8.
    if (ink.width() > room.width())
        link.stretch = room.width() / ink.width();
    const qreal width = ink.width() * link.stretch;
    const qreal left = centred ? room.center().x() - width / 2 : room.left();
    const qreal top = room.center().y() - ink.height() / 2;
    // ink.left and ink.top are offsets from the path origin, so subtracting them places the ink's
    // top-left at (left, top). The left offset is scaled because PaintLink squeezes x about the
    // baseline.
    link.baseline = QPointF(left - ink.left() * link.stretch, top - ink.top());
    link.ink_bounds = QRectF(left, top, width, ink.height());
    return link;
}

void PaintLink(QPainter& p, const LinkText& link)
{
    // Empty text paints nothing, though FitLink still gives it a font and a position.
    if (link.text.isEmpty())
        return;
    const Shape s = LinkShape(link.font, link.text);
    p.save();
    // Translating before scaling makes the stretch act around the baseline point, matching the
    // offset FitLink scaled.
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
    // Width runs from the origin to the path's right edge. The return value lets a caller start
    // the next text after it, as the licence line does.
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
    // The line leaves 100 px open in the middle for four 14 px signs at 21 px steps, spanning
    // middle-40 to middle+37.
    const qreal middle = (left + right) / 2;
    p.setPen(QPen(kGold, 1.5));
    p.drawLine(QPointF(left, y), QPointF(middle - 50, y));
    p.drawLine(QPointF(middle + 50, y), QPointF(right, y));
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int i = 0; i < 4; ++i)
        FillSuit(p, suits[i], QRectF(middle - 40 + i * 21, y - 7, 14, 14), SuitInk(suits[i]));
}

// Who made what, and with which free software: everything in the game is made by its own code.
void PaintCredits(QPainter& p)
{
    PaintText(p, QStringLiteral("Пасьянс Tavernix"), TitleFont(26), kRoleGreen, QPointF(10, 34));
    PaintText(p, QStringLiteral("Усе в цій грі створено нашим власним кодом"), TitleFont(17), kInk,
              QPointF(10, 66));
    PaintDivider(p, 130, 20, 500);

    const std::pair<const char*, const char*> made[] = {
        {"Програмування", "гра і сервер рекордів на C++20"},
        {"Малюнки", "карти, сорочку й вікна малює наш код"},
        {"Звуки і музика", "синтезує наш код, без чужих записів"},
        {"Правила і тексти", "наші, українською"},
    };
    // Each role is right-aligned to x 186 and its work starts at x 196 on the same baseline. Rows
    // are 28 px apart, so the four baselines are 166, 194, 222 and 250.
    qreal y = 166;
    for (const auto& [role, work] : made) {
        PaintText(p, QString::fromUtf8(role), TitleFont(16), kRoleGreen, QPointF(186, y),
                  Qt::AlignRight);
        PaintText(p, QStringLiteral("— ") + QString::fromUtf8(work), TextFont(15), kInk,
                  QPointF(196, y));
        y += 28;
    }

    PaintText(p, QStringLiteral("Гра побудована на вільних програмах:"), TitleFont(16), kRoleGreen,
              QPointF(20, 300));
    PaintText(p, QStringLiteral("Qt, SDL2_mixer, SQLite, Boost;"), TextFont(15), kInk,
              QPointF(20, 324));
    PaintText(p, QStringLiteral("шрифти Comfortaa, Liberation Sans, DejaVu Sans."), TextFont(15),
              kInk, QPointF(20, 346));
    // The label's returned width places the licence text 8 px after it.
    const qreal licence =
        PaintText(p, QStringLiteral("Ліцензія:"), TitleFont(16), kRoleGreen, QPointF(20, 380));
    PaintText(p, QStringLiteral("GNU GPL, версія 3 або новіша"), TextFont(15), kInk,
              QPointF(28 + licence, 380));
    QFont thanks = TextFont(16);
    thanks.setItalic(true);
    PaintText(p, QStringLiteral("Дякуємо, що граєте!"), thanks, kRoleGreen, QPointF(400, 412),
              Qt::AlignHCenter);
    PaintDivider(p, 428, 140, 660);
    // Only the label ends at x 262; the addresses are painted later by PaintLink in
    // DrawDevelopers.
    PaintText(p, QStringLiteral("Пишіть нам:"), TitleFont(18), kInk, QPointF(262, 471),
              Qt::AlignRight);
}

void PaintCourtFan(QPainter& p, int scale)
{
    const int cards[] = {50, 12, 37,
                         13};  // Jack of hearts, Queen of spades, Jack of diamonds, King of spades
    // All four cards turn about the same pivot (660, 400), from -24 to 24 degrees in 16-degree
    // steps, each placed at (0, -132) in its rotated frame. Faces are rendered at twice the scale.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(660, 400);
        p.rotate(-24 + 16.0 * i);
        PaintCardImage(p, DrawCardFace(cards[i], 2 * scale), QPointF(0, -132), 0, 100);
        p.restore();
    }
}

}  // namespace

// Same layout DrawDevelopers paints: the web link is left-aligned in its area and the mail link
// centred in its own.
DevelopersLayout LayOutDevelopers(const QString& web, const QString& mail)
{
    return {FitLink(web, kWebLinkArea, false), FitLink(mail, kMailLinkArea, true)};
}

QImage DrawDevelopersBackground(int scale)
{
    QImage image(kDevelopersSize * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The cloth is painted before p.scale, so its weave stays in device pixels.
    PaintCloth(p, image.rect(), 3u);  // the weave in device pixels, fine at either scale
    p.scale(scale, scale);
    p.setPen(QPen(kGold, 2));
    p.setBrush(QColor(253, 248, 232));
    // The cream sheet covers only the kShown corner, inset 3 px, not all of kDevelopersSize.
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(kShown)).adjusted(3, 3, -3, -3), 12, 12);
    PaintCourtFan(p, scale);
    PaintCredits(p);
    return image;
}

QImage DrawDevelopers(const QString& web, const QString& mail, int scale)
{
    // The background carries no links; they are added here in the same scaled 1x units.
    QImage image = DrawDevelopersBackground(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const DevelopersLayout layout = LayOutDevelopers(web, mail);
    PaintLink(p, layout.web);
    PaintLink(p, layout.mail);
    return image;
}

}  // namespace tavernix::art
