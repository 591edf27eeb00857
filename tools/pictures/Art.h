#pragma once

// Drawing of every picture of the game. Used by the generator and by the tests.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace tavernix::art {

enum class Suit { Spades, Clubs, Diamonds, Hearts };

struct Card {
    Suit suit;
    int rank;  // 1 = Ace .. 13 = King
};

// Picture index 1..52: spades 1..13, clubs 14..26, diamonds 27..39, hearts 40..52.
Card CardForIndex(int index);
bool IsRed(Suit suit);

inline constexpr QSize kCardSize{84, 112};
inline constexpr QSize kVictorySize{800, 472};
inline constexpr QSize kRecordsSize{546, 336};
inline constexpr QSize kRulesSize{800, 500};
inline constexpr QSize kDevelopersSize{800, 500};
inline constexpr QSize kHandSize{32, 32};
inline constexpr QPoint kHandHotSpot{12, 1};

// The clickable link areas of the developers picture, in pixels.
inline constexpr QRect kWebLinkArea{QPoint(8, 80), QPoint(233, 113)};
inline constexpr QRect kMailLinkArea{QPoint(272, 448), QPoint(521, 481)};

// Card-sized pictures take a scale: 1 for 84 x 112, 2 for high-DPI screens.
QImage DrawCardFace(int index, int scale);
QImage DrawCardBack(int scale);
QImage DrawStock(int scale);
QImage DrawFoundation(Suit suit, int scale);
QImage DrawEmptyColumn(int scale);

QImage DrawVictory();
// The game icon, drawn for its size: the smaller, the plainer.
QImage DrawIcon(int side);
// The records backdrop: its two light panels carry the window's labels, the fan stays inside the
// lower one.
struct RecordsLayout {
    QRectF heading_panel;
    QRectF table_panel;
    QRectF fan;  // everything drawn of the fanned cards
};
RecordsLayout LayOutRecords();
// The records, rules and developers pictures take a scale too (2 for high-DPI screens); the
// layouts and link areas are in 1x pixels.
QImage DrawRecords(int scale);

// Where each block of the rules text went; the tests check they all fit.
struct RulesLayout {
    int body_pixel_size = 0;
    std::vector<QRectF> blocks;
};
RulesLayout LayOutRules();
QImage DrawRules(int scale);

// One address of the developers picture, written as an underlined link.
struct LinkText {
    QString text;
    QRect area;
    QFont font;
    qreal stretch = 1.0;  // horizontal squeeze for addresses too long for the smallest font
    QPointF baseline;     // start of the text's baseline
    QRectF ink_bounds;    // everything drawn for the link, underline included
};
struct DevelopersLayout {
    LinkText web;
    LinkText mail;
};
DevelopersLayout LayOutDevelopers(const QString& web, const QString& mail);
QImage DrawDevelopersBackground(int scale);
QImage DrawDevelopers(const QString& web, const QString& mail, int scale);

QImage DrawHand();

struct Picture {
    QString file_name;
    std::function<QImage()> draw;
};
// The pictures the game packs into its resources.
std::vector<Picture> AllPictures(const QString& web, const QString& mail);

// The sizes desktops look for in an icon theme.
inline constexpr std::array<int, 9> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
// The icon at each of those sizes as icon_<size>.png, installed into the icon theme.
std::vector<Picture> DesktopIcons();

// Empty when the fonts the pictures need are installed, else what is missing.
QString MissingFonts();

}  // namespace tavernix::art
