#pragma once

// Shared drawing helpers of the picture art (not used outside the library).

#include "Art.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>

namespace tavernix::art {

inline const QColor kBoardGreen{0, 128, 0};
inline const QColor kRedInk{196, 18, 32};
inline const QColor kBlackInk{22, 22, 26};
inline const QColor kGold{222, 176, 58};
inline const QColor kDarkGold{120, 84, 10};

inline constexpr qreal kCardRadius = 6.0;

QImage TransparentImage(QSize size);

// The card outline in logical card coordinates.
QPainterPath CardShape();
// The white card with its grey edge, the ground of every face and of the back.
void PaintCardBlank(QPainter& p);
// A card-shaped green marker with an edge, the base of the stock and foundation markers.
void PaintGreenMarker(QPainter& p);

QPainterPath SuitPath(Suit suit, const QRectF& box);
void FillSuit(QPainter& p, Suit suit, const QRectF& box, const QColor& color);
QColor SuitInk(Suit suit);

// A card picture placed by its centre, rotated and scaled to the given width; pass the 2x
// picture so it stays sharp when enlarged.
void PaintCardImage(QPainter& p, const QImage& card, QPointF centre, qreal angle, qreal width);

// Green baize with a faint deterministic weave.
void PaintCloth(QPainter& p, const QRect& area, std::uint32_t seed);

void PaintStar(QPainter& p, QPointF centre, qreal outer, qreal inner, const QColor& fill);

QFont TitleFont(int pixel_size);                    // Comfortaa Bold
QFont TextFont(int pixel_size, bool bold = false);  // DejaVu Sans

// Small deterministic generator: the same pictures on every run and machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t Next();
    double Uniform(double lo, double hi);

private:
    std::uint32_t state_;
};

}  // namespace tavernix::art
