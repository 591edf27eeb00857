// The game icon at every size the desktop asks for, as the build writes it for installing.

#include "Art.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

using tavernix::art::kIconSizes;

namespace {

QImage WrittenIcon(int side)
{
    return QImage(QStringLiteral(TAVERNIX_PICTURE_DIR "/icon_%1.png").arg(side))
        .convertToFormat(QImage::Format_ARGB32);
}

int CountPixels(const QImage& image, bool (*predicate)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += predicate(image.pixel(x, y)) ? 1 : 0;
    return count;
}

bool IsLight(QRgb px) { return qAlpha(px) == 255 && qGray(px) > 200; }
bool IsDark(QRgb px) { return qAlpha(px) == 255 && qGray(px) < 60; }

// More apart in some channel, coverage included, than smoothing alone would make them.
bool FarApart(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
           std::abs(qBlue(a) - qBlue(b)) > 48 || std::abs(qAlpha(a) - qAlpha(b)) > 48;
}

// Compared premultiplied, so fully transparent pixels agree whatever colour they carry.
int PixelsFarApart(const QImage& image, const QImage& other)
{
    const QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += FarApart(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
    return count;
}

class DesktopIcon : public testing::TestWithParam<int> {};

TEST_P(DesktopIcon, IsWrittenAtItsSizeAsTheArtDrawsIt)
{
    const int side = GetParam();
    const QImage icon = WrittenIcon(side);
    ASSERT_FALSE(icon.isNull()) << "icon_" << side << ".png is missing";
    EXPECT_EQ(icon.size(), QSize(side, side));
    EXPECT_EQ(icon, tavernix::art::DrawIcon(side).convertToFormat(QImage::Format_ARGB32));
}

// White card, dark ink: a picture, not an empty or one-colour square.
TEST_P(DesktopIcon, ShowsACardWithItsSign)
{
    const int side = GetParam();
    const QImage icon = WrittenIcon(side);
    ASSERT_FALSE(icon.isNull());
    EXPECT_GT(CountPixels(icon, IsLight), side * side / 10) << side;
    EXPECT_GT(CountPixels(icon, IsDark), side * side / 100) << side;
}

TEST_P(DesktopIcon, StandsFreeOnATransparentGround)
{
    const int side = GetParam();
    const QImage icon = WrittenIcon(side);
    ASSERT_FALSE(icon.isNull());
    const int last = side - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0)
            << side << " at " << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(icon.pixel(side / 2, side / 2)), 255) << side;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopIcon, testing::ValuesIn(kIconSizes),
                         [](const auto& info) { return std::to_string(info.param); });

// Up to 64 px the icon is redrawn plainer, so it differs clearly from the big one made smaller.
TEST(DesktopIcons, SmallSizesAreDrawnNotShrunk)
{
    const QImage big = WrittenIcon(512);
    ASSERT_FALSE(big.isNull());
    for (int side : kIconSizes) {
        if (side > 64)
            continue;
        const QImage shrunk =
            big.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(PixelsFarApart(WrittenIcon(side), shrunk), side * side / 10) << side;
    }
}

}  // namespace
