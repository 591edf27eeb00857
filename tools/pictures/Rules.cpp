/*
 * Draws the rules window: cloth, a cream sheet, a title flanked by suit signs, and two rich-text
 * columns. LayOut builds both columns as text documents at the largest body size from 17 down to
 * 10 px at which the taller column fits above the bottom limit, and records the title and column
 * boxes. LayOutRules returns only those boxes. DrawRules runs the same layout again to paint, so
 * positions agree.
 */
#include "ArtKit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <memory>

namespace tavernix::art {
namespace {

const QString kLeftColumn = QStringLiteral(
    "<h3>Мета гри</h3>"
    "<p>Перекласти всі карти на чотири стоси, кожен своєї масті, "
    "по порядку — від туза до короля.</p>"
    "<h3>Звідки брати карти</h3>"
    "<ul><li>верхню карту відкритої купки біля колоди;</li>"
    "<li>відкриті карти семи стовпчиків.</li></ul>"
    "<p><b>Права кнопка</b> миші на колоді перевертає з неї карти на відкриту купку. "
    "Коли колода порожня, відпустіть праву кнопку на її місці — купка знову стане "
    "колодою, скільки завгодно разів.</p>"
    "<h3>Керування</h3>"
    "<p><b>Ліва кнопка</b> перетягує карти. <b>Подвійне клацання</b> на верхній карті "
    "купки чи стовпчика кладе її на стос її масті, якщо вона туди підходить.</p>"
    "<h3>Клавіші</h3>"
    "<p><b>F2</b> — нова гра того ж рівня<br><b>F1</b> — правила<br>"
    "<b>Ctrl+Q</b> — вийти з гри<br>"
    "<b>Escape</b> — закрити вікно рекордів, правил чи розробників</p>");

const QString kRightColumn = QStringLiteral(
    "<h3>Перекладання між стовпчиками</h3>"
    "<ol><li>Кольори чергуються: на червону карту кладуть чорну, на чорну — червону.</li>"
    "<li>Карта лягає на старшу рівно на одну: вісімка на дев’ятку, дама на короля.</li>"
    "<li>Ряд відкритих карт переноситься разом, якщо його нижня карта "
    "відповідає цим правилам.</li></ol>"
    "<p>Порожній стовпчик може зайняти тільки король.</p>"
    "<h3>Пасьянс завершується сам</h3>"
    "<p>Коли колода й купка порожні, а всі карти стовпчиків відкриті, карти самі "
    "перелітають на стоси, від молодших до старших; годинник іде далі.</p>"
    "<h3>Рівні</h3>"
    "<p>Рівень визначає, скільки карт колода перевертає за раз: "
    "<b>«Одна карта»</b>, <b>«Дві карти»</b> або <b>«Три карти»</b>.</p>"
    "<h3>Гаряча десятка</h3>"
    "<p>Для кожного рівня в Інтернеті зберігається «Гаряча десятка» — "
    "десять найкращих часів. Розкладіть пасьянс швидше за всіх, "
    "і ваше ім’я потрапить до таблиці!</p>");

constexpr int kMargin = 26;
constexpr int kGap = 22;
constexpr int kColumnsTop = 66;
// The window width less two 26 px margins and a 22 px gap, halved with integer division.
constexpr int kColumnWidth = (kRulesSize.width() - 2 * kMargin - kGap) / 2;
const QRectF kTitleBox(kMargin, 14, kRulesSize.width() - 2 * kMargin, 44);

// Headings are 3 px larger than the body, with a top margin of half the body size: body 14 gives
// 17 px headings with 7 px above. Fixing the text width makes size() report the wrapped height.
std::unique_ptr<QTextDocument> Column(const QString& html, int body_pixel_size)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(TextFont(body_pixel_size));
    doc->setDefaultStyleSheet(
        QStringLiteral(
            "h3 { font-family: 'Comfortaa'; font-weight: bold; font-size: %1px; color: #0b5a1a;"
            "     margin-top: %2px; margin-bottom: 3px; }"
            "p { margin-top: 0px; margin-bottom: 2px; color: #2a2218; }"
            "li { color: #2a2218; }"
            "b { color: #7a1010; }")
            .arg(body_pixel_size + 3)
            .arg(body_pixel_size / 2));
    doc->setHtml(html);
    doc->setTextWidth(kColumnWidth);
    return doc;
}

// Keeps the documents with the layout so DrawRules paints exactly the documents that were
// measured.
struct Columns {
    RulesLayout layout;
    std::unique_ptr<QTextDocument> left, right;
};

// The largest body text that lets both columns fit above the bottom edge.
Columns LayOut()
{
    const int bottom = kRulesSize.height() - 18;
    Columns c;
    // Each pass rebuilds both documents; assigning to the unique_ptrs frees the previous pair.
    for (int size = 17; size >= 10; --size) {
        c.left = Column(kLeftColumn, size);
        c.right = Column(kRightColumn, size);
        const qreal tallest = std::max(c.left->size().height(), c.right->size().height());
        // At 10 px the layout is accepted even if it overflows, so blocks is always set.
        if (kColumnsTop + tallest <= bottom || size == 10) {
            c.layout.body_pixel_size = size;
            // The blocks are in order: title, left column, right column. DrawRules reads entries 1
            // and 2.
            c.layout.blocks = {
                kTitleBox, QRectF(QPointF(kMargin, kColumnsTop), c.left->size()),
                QRectF(QPointF(kMargin + kColumnWidth + kGap, kColumnsTop), c.right->size())};
            break;
        }
    }
    return c;
}

}  // namespace

// The documents are built here only to be measured, then dropped.
RulesLayout LayOutRules() { return LayOut().layout; }

QImage DrawRules(int scale)
{
    QImage image(kRulesSize * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintCloth(p, image.rect(), 5u);  // the weave in device pixels, fine at either scale
    // The text is laid out at 1x and drawn through the scale, so it wraps alike at both.
    p.scale(scale, scale);
    const QRectF paper = QRectF(QPointF(0, 0), QSizeF(kRulesSize)).adjusted(8, 8, -8, -8);
    p.setPen(QPen(kGold, 2));
    p.setBrush(QColor(253, 248, 232));
    p.drawRoundedRect(paper, 12, 12);

    QPainterPath title;
    title.addText(0, 0, TitleFont(32), QStringLiteral("Правила гри"));
    // Centres the title's ink, not its advance width, on the title box's centre.
    title.translate(kTitleBox.center() - title.boundingRect().center());
    p.fillPath(title, QColor(11, 90, 26));
    const qreal title_width = title.boundingRect().width();
    for (int side : {-1, 1}) {
        // On each side, the first sign sits 26 px beyond the title's edge and the second 24 px
        // farther out. Spade and diamond go left, heart and club right, in 18 px boxes centred on
        // the title's middle line.
        const qreal x = kTitleBox.center().x() + side * (title_width / 2 + 26);
        FillSuit(p, side < 0 ? Suit::Spades : Suit::Hearts,
                 QRectF(x - 9, kTitleBox.center().y() - 9, 18, 18), side < 0 ? kBlackInk : kRedInk);
        FillSuit(p, side < 0 ? Suit::Diamonds : Suit::Clubs,
                 QRectF(x + side * 24 - 9, kTitleBox.center().y() - 9, 18, 18),
                 side < 0 ? kRedInk : kBlackInk);
    }

    Columns c = LayOut();
    const QRectF& left = c.layout.blocks[1];
    const QRectF& right = c.layout.blocks[2];
    p.setPen(QPen(QColor(200, 170, 90), 1));
    const qreal divider = (left.right() + right.left()) / 2;
    // The divider sits midway between the columns and runs from 4 px below their top to 30 px
    // above the window's bottom, whatever the column heights.
    p.drawLine(QPointF(divider, kColumnsTop + 4), QPointF(divider, kRulesSize.height() - 30));
    for (auto [doc, box] : {std::pair{c.left.get(), left}, std::pair{c.right.get(), right}}) {
        p.save();
        p.translate(box.topLeft());
        // drawContents paints from the document's origin, hence the translate to each box's
        // top-left.
        doc->drawContents(&p);
        p.restore();
    }
    return image;
}

}  // namespace tavernix::art
