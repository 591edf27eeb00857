// The 52 card faces as the game loads them.

#include "Art.h"
#include "PictureChecks.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using tavernix::art::Suit;
using tavernix::test::ResourcePicture;

namespace {

QImage Face(int index, int scale)
{
    // Scale 1 loads the plain file and any other scale loads the @2x one; the index runs 1..52.
    return ResourcePicture(scale == 1 ? QStringLiteral("card_%1.png").arg(index)
                                      : QStringLiteral("card_%1@2x.png").arg(index));
}

TEST(CardIndex, RunsSuitBySuitFromAceToKing)
{
    // The cases check both ends of each block of 13, in the order spades, clubs, diamonds, hearts.
    const struct {
        int index;
        Suit suit;
        int rank;
    } cases[] = {{1, Suit::Spades, 1},  {13, Suit::Spades, 13},  {14, Suit::Clubs, 1},
                 {26, Suit::Clubs, 13}, {27, Suit::Diamonds, 1}, {39, Suit::Diamonds, 13},
                 {40, Suit::Hearts, 1}, {52, Suit::Hearts, 13}};
    for (const auto& c : cases) {
        const auto card = tavernix::art::CardForIndex(c.index);
        EXPECT_EQ(card.suit, c.suit) << c.index;
        EXPECT_EQ(card.rank, c.rank) << c.index;
    }
}

TEST(CardFaces, AreAllDistinct)
{
    for (int scale : {1, 2}) {
        QSet<QByteArray> seen;
        for (int i = 1; i <= 52; ++i) {
            // Converting to one format makes equal faces give equal bytes whatever format they
            // were loaded in.
            const QImage image = Face(i, scale).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << i;
            seen.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        EXPECT_EQ(seen.size(), 52) << "scale " << scale;
    }
}

TEST(CardFaces, RedSuitsAreRedAndBlackSuitsHaveNoRed)
{
    for (int scale : {1, 2}) {
        for (int i = 1; i <= 52; ++i) {
            const bool red = tavernix::art::IsRed(tavernix::art::CardForIndex(i).suit);
            const int red_pixels =
                tavernix::test::CountPixels(Face(i, scale), tavernix::test::IsRedPixel);
            if (red) {
                // The pixel area grows with scale squared, so the bar is 20 red pixels at 1x and
                // 80 at 2x.
                EXPECT_GT(red_pixels, 20 * scale * scale) << "card " << i << " scale " << scale;
            } else {
                EXPECT_EQ(red_pixels, 0) << "card " << i << " scale " << scale;
            }
        }
    }
}

// Nearly opaque and darker than mid grey.
bool IsInk(QRgb px) { return qAlpha(px) > 200 && qGray(px) < 140; }

// The bounding boxes of the separate blots of ink within `area`, found by flood fill.
std::vector<QRect> InkBlots(const QImage& card, const QRect& area)
{
    const QImage image = card.convertToFormat(QImage::Format_ARGB32);
    // The seen flags cover the whole image, though only pixels inside the area are ever marked.
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()), 0);
    auto at = [&](QPoint p) -> char& {
        return seen[static_cast<std::size_t>(p.y() * image.width() + p.x())];
    };
    std::vector<QRect> blots;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (at({x, y}) || !IsInk(image.pixel(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> todo{QPoint(x, y)};
            at({x, y}) = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                // Four neighbours only, so blots that touch only at a corner count as two.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (!area.contains(n) || at(n) || !IsInk(image.pixel(n)))
                        continue;
                    at(n) = 1;
                    todo.push_back(n);
                }
            }
            blots.push_back(box);
        }
    }
    return blots;
}

int BlotsBetweenIndices(const QImage& card)
{
    // Inside the card's edge line and clear of the corner indices.
    const int x0 = 18 * card.width() / 84, x1 = 66 * card.width() / 84;
    const int y0 = 3 * card.height() / 112, y1 = 109 * card.height() / 112;
    // QRect built from two points includes both, hence the minus one.
    return static_cast<int>(InkBlots(card, QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1))).size());
}

TEST(CardFaces, NumberCardsCarryAsManyPipsAsTheirRank)
{
    for (int scale : {1, 2}) {
        for (int i = 1; i <= 52; ++i) {
            const int rank = tavernix::art::CardForIndex(i).rank;
            // Each pip is a separate blot, so a number card should show as many blots as its rank.
            if (rank >= 2 && rank <= 10) {
                EXPECT_EQ(BlotsBetweenIndices(Face(i, scale)), rank)
                    << "card " << i << " scale " << scale;
            }
        }
    }
}

// Empty pixels between two boxes, along the axis they are apart on (negative: they overlap).
int Gap(const QRect& a, const QRect& b)
{
    // With a.right() at 10 and b.left() at 14, dx is 3, for pixels 11..13. Boxes apart on one axis
    // overlap on the other, giving a negative value there, and max picks the real gap.
    const int dx = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
    const int dy = std::max(b.top() - a.bottom(), a.top() - b.bottom()) - 1;
    return std::max(dx, dy);
}

// The corner indices stand in the outer strips; every pip keeps clear of them.
TEST(CardFaces, PipsKeepClearOfTheCornerIndices)
{
    for (int scale : {1, 2}) {
        for (int i = 1; i <= 52; ++i) {
            const int rank = tavernix::art::CardForIndex(i).rank;
            if (rank < 2 || rank > 10)
                continue;
            const QImage face = Face(i, scale);
            // Inside the card's edge line, corners included.
            const std::vector<QRect> blots =
                InkBlots(face, face.rect().adjusted(3 * scale, 3 * scale, -3 * scale, -3 * scale));
            std::vector<QRect> indices, pips;
            for (const QRect& blot : blots) {
                // The split uses the same 18 and 66 boundaries, per scale, as BlotsBetweenIndices.
                const bool outer = blot.center().x() < 18 * scale || blot.center().x() > 66 * scale;
                (outer ? indices : pips).push_back(blot);
            }
            ASSERT_EQ(static_cast<int>(pips.size()), rank) << "card " << i << " scale " << scale;
            ASSERT_GE(indices.size(), 4u) << "card " << i << " scale " << scale;
            // The face width is larger than any gap, so it serves as the starting bound.
            int closest = face.width();
            for (const QRect& pip : pips)
                for (const QRect& index : indices)
                    closest = std::min(closest, Gap(pip, index));
            // The bar is 7 pixels at 1x and 14 at 2x.
            EXPECT_GE(closest, 7 * scale) << "card " << i << " scale " << scale;
        }
    }
}

int DifferingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    // The area is inclusive, and pixels must match exactly to count as equal.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Jack, Queen and King must differ in the picture itself, not only in the corner letter.
TEST(CardFaces, CourtFiguresDifferWithinASuit)
{
    // This area is 48 by 88 = 4224 pixels, so each pair must differ in more than 422 of them.
    const QRect figure(18, 12, 48, 88);
    for (int suit = 0; suit < 4; ++suit) {
        // By the index order, suit * 13 + 11, + 12 and + 13 are the Jack, Queen and King of that
        // suit.
        const std::array<QImage, 3> courts = {Face(suit * 13 + 11, 1), Face(suit * 13 + 12, 1),
                                              Face(suit * 13 + 13, 1)};
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                EXPECT_GT(DifferingPixels(courts[static_cast<std::size_t>(a)],
                                          courts[static_cast<std::size_t>(b)], figure),
                          figure.width() * figure.height() / 10)
                    << "suit " << suit << " courts " << a << "/" << b;
    }
}

// At 2x the faces are drawn afresh, so they carry finer detail than a blown-up 1x face.
TEST(CardFaces, DoubleSizeIsDrawnNotEnlarged)
{
    for (int i : {1, 7, 24, 38, 52}) {
        const QImage big = Face(i, 2).convertToFormat(QImage::Format_ARGB32);
        // FastTransformation repeats pixels, so this image holds no more detail than the 1x face.
        const QImage enlarged =
            Face(i, 1)
                .scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        // More than a fiftieth of the 2x pixels must differ from the blown-up face.
        EXPECT_GT(DifferingPixels(big, enlarged, big.rect()), big.width() * big.height() / 50) << i;
    }
}

}  // namespace
