// The pictures and fonts packed into the game's resources.

#include "Art.h"
#include "PictureChecks.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

using tavernix::test::ResourcePicture;

namespace {

// One expected picture: a resource name and its size in pixels.
struct Expected {
    QString name;
    QSize size;
};

// Returns 59 names: the card faces card_1 to card_52, then the back, the stock, the four
// foundations and the empty column, all of them 84x112 at 1x.
QStringList CardSizedNames()
{
    QStringList names;
    for (int i = 1; i <= 52; ++i)
        names << QStringLiteral("card_%1").arg(i);
    names << QStringLiteral("back") << QStringLiteral("stock") << QStringLiteral("found_spades")
          << QStringLiteral("found_clubs") << QStringLiteral("found_diamonds")
          << QStringLiteral("found_hearts") << QStringLiteral("empty_column");
    return names;
}

// Pictures drawn for both scales: the @2x one is drawn at exactly twice the size, not enlarged.
std::vector<Expected> BothScales()
{
    std::vector<Expected> all;
    for (const QString& name : CardSizedNames())
        all.push_back({name, QSize(84, 112)});
    // The three window pictures come after the card-sized ones, each at its 1x size.
    all.push_back({QStringLiteral("records"), QSize(546, 336)});
    all.push_back({QStringLiteral("rules"), QSize(800, 500)});
    all.push_back({QStringLiteral("developers"), QSize(800, 500)});
    return all;
}

std::vector<Expected> EveryPicture()
{
    std::vector<Expected> all;
    for (const Expected& e : BothScales()) {
        all.push_back({e.name + QStringLiteral(".png"), e.size});
        all.push_back({e.name + QStringLiteral("@2x.png"), e.size * 2});
    }
    all.push_back({QStringLiteral("victory.png"), QSize(800, 472)});
    all.push_back({QStringLiteral("icon.png"), QSize(256, 256)});
    all.push_back({QStringLiteral("hand.png"), QSize(32, 32)});
    return all;
}

TEST(PictureResources, EveryPictureIsThereAtItsSize)
{
    for (const Expected& e : EveryPicture()) {
        SCOPED_TRACE(e.name.toStdString());
        const QImage image = ResourcePicture(e.name);
        // A missing picture stops this test here, before its null size would add a second,
        // misleading failure.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), e.size);
    }
}

// A soft enlargement of the 1x picture would match it pixel for pixel, blocks of four.
TEST(PictureResources, WindowPicturesAtTwiceTheSizeAreDrawnNotEnlarged)
{
    for (const QString& name :
         {QStringLiteral("records"), QStringLiteral("rules"), QStringLiteral("developers")}) {
        SCOPED_TRACE(name.toStdString());
        const QImage big = ResourcePicture(name + QStringLiteral("@2x.png"))
                               .convertToFormat(QImage::Format_ARGB32);
        // FastTransformation copies each 1x pixel into a 2x2 block, so counting pixels that differ
        // from it measures the detail the @2x picture has beyond the 1x one.
        const QImage enlarged =
            ResourcePicture(name + QStringLiteral(".png"))
                .scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                differing += big.pixel(x, y) != enlarged.pixel(x, y) ? 1 : 0;
        // More than 2% of the pixels must differ; for records@2x at 1092x672 that is over 14676
        // pixels.
        EXPECT_GT(differing, big.width() * big.height() / 50);
    }
}

// Stale or differently configured resources would show up as a difference here.
TEST(PictureResources, MatchWhatTheArtDrawsForTheseSettings)
{
    const auto pictures = tavernix::art::AllPictures(QStringLiteral(TAVERNIX_WEB_ADDRESS),
                                                     QStringLiteral(TAVERNIX_MAIL_ADDRESS));
    // AllPictures, given the same build addresses, must list as many pictures as EveryPicture, so
    // no packed picture goes unchecked against the drawing code.
    EXPECT_EQ(pictures.size(), EveryPicture().size());
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file_name.toStdString());
        const QImage packed =
            ResourcePicture(picture.file_name).convertToFormat(QImage::Format_ARGB32);
        // QImage equality compares every pixel, so both sides are converted to ARGB32 first and
        // any format difference cannot cause a mismatch.
        EXPECT_EQ(packed, picture.draw().convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(PictureResources, CardShapesHaveTransparentCornersAndOpaqueMiddles)
{
    for (const QString& name : CardSizedNames()) {
        for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral("@2x.png")}) {
            SCOPED_TRACE((name + suffix).toStdString());
            const QImage image = ResourcePicture(name + suffix);
            ASSERT_FALSE(image.isNull());
            // r and b are the last column and row; at 84x112 they are 83 and 111, so the inner
            // points are the centre (41, 55) and (41, 4) and (4, 55), just inside the top and left
            // edges.
            const int r = image.width() - 1, b = image.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
            for (const QPoint inner : {QPoint(r / 2, b / 2), QPoint(r / 2, 4), QPoint(4, b / 2)})
                EXPECT_EQ(qAlpha(image.pixel(inner)), 255);
        }
    }
}

TEST(PictureResources, MarkersStandOnTheBoardGreen)
{
    const QStringList markers = {QStringLiteral("stock"), QStringLiteral("found_spades"),
                                 QStringLiteral("found_hearts"), QStringLiteral("empty_column")};
    for (const QString& name : markers) {
        SCOPED_TRACE(name.toStdString());
        // Only the 1x files are checked; (8, 56) is 8 px in from the left edge at half the height
        // of an 84x112 picture.
        const QImage image = ResourcePicture(name + QStringLiteral(".png"));
        // Just inside the edge, away from the signs.
        EXPECT_EQ(QColor(image.pixel(8, 56)), QColor(0, 128, 0));
    }
    // An empty column is a plain shape: nothing but the green inside its inner line.
    const QImage empty = ResourcePicture(QStringLiteral("empty_column.png"));
    // The scanned region, x 6 to 77 and y 6 to 105, leaves a 6 px band on each side of the 84x112
    // picture, and the assertion stops at the first pixel that is not green.
    for (int y = 6; y < 106; ++y)
        for (int x = 6; x < 78; ++x)
            ASSERT_EQ(QColor(empty.pixel(x, y)), QColor(0, 128, 0)) << x << "," << y;
}

TEST(PictureResources, FoundationsShowDifferentSigns)
{
    const QStringList suits = {QStringLiteral("spades"), QStringLiteral("clubs"),
                               QStringLiteral("diamonds"), QStringLiteral("hearts")};
    // Each of the six pairs of the four suits is compared once, so no two foundations may be
    // identical pictures.
    for (int i = 0; i < suits.size(); ++i)
        for (int j = i + 1; j < suits.size(); ++j)
            EXPECT_NE(ResourcePicture(QStringLiteral("found_%1.png").arg(suits[i])),
                      ResourcePicture(QStringLiteral("found_%1.png").arg(suits[j])))
                << suits[i].toStdString() << " vs " << suits[j].toStdString();
}

TEST(PictureResources, HandPointsWithItsHotSpot)
{
    const QImage hand = ResourcePicture(QStringLiteral("hand.png"));
    ASSERT_EQ(hand.size(), QSize(32, 32));
    const QPoint tip = tavernix::art::kHandHotSpot;
    // The hot spot must sit on an opaque black pixel.
    EXPECT_EQ(hand.pixel(tip), qRgba(0, 0, 0, 255));
    // Nothing above or beside the tip: it is the topmost point of the finger.
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(qAlpha(hand.pixel(x, 0)), 0) << x;
    // Two pixels left of the tip is transparent and three pixels below it is white, so the tip is
    // a thin black outline around a white finger.
    EXPECT_EQ(qAlpha(hand.pixel(tip.x() - 2, tip.y())), 0);
    EXPECT_EQ(hand.pixel(tip.x(), tip.y() + 3), qRgba(255, 255, 255, 255));
    // The bottom-right corner stays transparent.
    EXPECT_EQ(qAlpha(hand.pixel(31, 31)), 0);
}

TEST(PictureResources, FontsLoadFromResources)
{
    const struct {
        const char* path;
        const char* family;
    } fonts[] = {{":/fonts/Comfortaa-Bold.ttf", "Comfortaa"},
                 {":/fonts/LiberationSans-BoldItalic.ttf", "Liberation Sans"}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.path);
        // addApplicationFont returns -1 when the font cannot be loaded; otherwise the id gives the
        // families the file provides, which must include the expected name.
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(font.path));
        ASSERT_NE(id, -1);
        EXPECT_TRUE(
            QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(font.family)));
    }
}

}  // namespace
