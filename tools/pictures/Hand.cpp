/*
 * Builds the hand cursor pixel by pixel in a 32 by 32 grid. HandMask marks the hand's pixels row
 * span by row span. DrawHand then paints each marked pixel black if any of its four neighbours is
 * unmarked or off the grid, and white otherwise. Black crease lines are drawn over the result
 * last.
 */
#include "ArtKit.h"

#include <array>

namespace tavernix::art {
namespace {

constexpr int kSide = 32;
using Mask = std::array<std::array<bool, kSide>, kSide>;

struct Span {
    int y, x0, x1;
};

struct Crease {
    int x, y0, y1;
};

// The hand as filled rows, pixel by pixel so the cursor stays crisp; the index finger's tip
// is the hot spot.
Mask HandMask()
{
    Mask m{};
    // Both ends are included. A span set twice by overlapping calls stays set.
    auto fill = [&m](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            m[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
    };
    fill(1, 11, 14);
    for (int y = 2; y <= 17; ++y)
        fill(y, 10, 15);
    fill(8, 16, 18);
    for (int y = 9; y <= 17; ++y)
        fill(y, 15, 19);
    fill(10, 20, 22);
    for (int y = 11; y <= 17; ++y)
        fill(y, 19, 23);
    fill(12, 24, 25);
    for (int y = 13; y <= 19; ++y)
        fill(y, 23, 26);
    for (const Span& s : {Span{14, 5, 7}, Span{15, 4, 9}, Span{16, 4, 10}, Span{17, 5, 10},
                          Span{18, 5, 10}, Span{19, 6, 10}, Span{20, 7, 10}, Span{21, 8, 10}})
        fill(s.y, s.x0, s.x1);
    for (int y = 17; y <= 25; ++y)
        fill(y, 9, 26);
    fill(26, 10, 25);
    for (int y = 27; y <= 30; ++y)
        fill(y, 11, 24);
    return m;
}

// Positions off the grid count as empty, so mask pixels on the grid's border become outline pixels
// instead of reading out of range.
bool Inside(const Mask& m, int x, int y)
{
    return x >= 0 && y >= 0 && x < kSide && y < kSide &&
           m[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

}  // namespace

QImage DrawHand()
{
    const Mask m = HandMask();
    QImage image = TransparentImage(kHandSize);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (!Inside(m, x, y))
                continue;
            // Only the left, right, upper and lower neighbours decide the outline; diagonal
            // neighbours do not count.
            const bool edge = !Inside(m, x - 1, y) || !Inside(m, x + 1, y) ||
                              !Inside(m, x, y - 1) || !Inside(m, x, y + 1);
            image.setPixel(x, y, edge ? black : white);
        }
    }
    // Lines between the fingers and along the thumb.
    for (const Crease& c :
         {Crease{15, 9, 15}, Crease{19, 11, 15}, Crease{23, 13, 16}, Crease{10, 17, 20}})
        for (int y = c.y0; y <= c.y1; ++y)
            image.setPixel(c.x, y, black);
    return image;
}

}  // namespace tavernix::art
