// The developers picture: its two addresses must sit inside the areas the game makes clickable.

#include "Art.h"
#include "PictureChecks.h"

#include <gtest/gtest.h>

using tavernix::art::DevelopersLayout;
using tavernix::art::kMailLinkArea;
using tavernix::art::kWebLinkArea;
using tavernix::art::LinkText;

namespace {

// Both addresses come from build-time macros, so these checks cover exactly the addresses this
// build writes into its packed pictures.
const QString kWeb = QStringLiteral(TAVERNIX_WEB_ADDRESS);
const QString kMail = QStringLiteral(TAVERNIX_MAIL_ADDRESS);

// A link must keep the clickable area it was given, have some ink, and have its fractional ink
// bounds lie wholly inside that area; the area is widened to QRectF so the two rectangles can be
// compared.
void ExpectInside(const LinkText& link, const QRect& area)
{
    EXPECT_EQ(link.area, area);
    EXPECT_FALSE(link.ink_bounds.isEmpty());
    EXPECT_TRUE(QRectF(area).contains(link.ink_bounds))
        << link.text.toStdString() << " ink " << link.ink_bounds.x() << "," << link.ink_bounds.y()
        << " " << link.ink_bounds.width() << "x" << link.ink_bounds.height();
}

// Where the picture differs from the same picture without addresses.
QRect ChangedArea(const QImage& picture, const QImage& background, const QRect& within)
{
    // A default QRect is null, and uniting a null rect with another gives the other, so the first
    // differing pixel starts the box and each later one grows it; when no pixel differs the result
    // stays null.
    QRect changed;
    // QRect's bottom() and right() are inclusive, hence <=; for within = QRect(0, 0, 800, 500)
    // this visits x 0 to 799 and y 0 to 499.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (picture.pixel(x, y) != background.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

TEST(DevelopersPicture, WritesTheBuildSettingsInsideTheLinkAreas)
{
    const DevelopersLayout layout = tavernix::art::LayOutDevelopers(kWeb, kMail);
    EXPECT_EQ(layout.web.text, kWeb);
    EXPECT_EQ(layout.mail.text, kMail);
    ExpectInside(layout.web, kWebLinkArea);
    ExpectInside(layout.mail, kMailLinkArea);
}

// At 2x the picture is drawn at twice the size, so the window's link areas, doubled, still hold
// the addresses.
TEST(DevelopersPicture, InkOfTheAddressesStaysInTheirAreasAtBothScales)
{
    // Scale 2 loads the @2x resource and draws the background at twice the size, so the link areas
    // are doubled here; an area at (100, 400) of 300x20 would become (200, 800) of 600x40.
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage packed =
            tavernix::test::ResourcePicture(scale == 1 ? QStringLiteral("developers.png")
                                                       : QStringLiteral("developers@2x.png"))
                .convertToFormat(QImage::Format_ARGB32);
        const QImage background =
            tavernix::art::DrawDevelopersBackground(scale).convertToFormat(QImage::Format_ARGB32);
        // The comparison reads the same coordinates in both images, so the sizes must match before
        // any pixel is read.
        ASSERT_EQ(packed.size(), background.size());
        const QRect web(kWebLinkArea.topLeft() * scale, kWebLinkArea.size() * scale);
        const QRect mail(kMailLinkArea.topLeft() * scale, kMailLinkArea.size() * scale);
        const QRect changed = ChangedArea(packed, background, packed.rect());
        // Every changed pixel anywhere in the picture must fall in one of the two areas, so no ink
        // lands where a click reaches no link.
        EXPECT_TRUE(web.united(mail).contains(changed));
        for (const QRect& area : {web, mail}) {
            const QRect in_area = ChangedArea(packed, background, area);
            // Something real is written: the ink spans much of the area's height and a good width.
            EXPECT_GT(in_area.height(), 8 * scale);
            // The thresholds grow with the scale: at 2x the ink must be over 16 px high and over
            // 120 px wide.
            EXPECT_GT(in_area.width(), 60 * scale);
        }
    }
}

TEST(DevelopersPicture, LongAndShortAddressesFit)
{
    // The cases cover a minimal pair, two very long addresses, Cyrillic host and user names
    // decoded from UTF-8, and a very long web address beside a tiny mail one.
    const struct {
        const char* web;
        const char* mail;
    } cases[] = {
        {"https://a.ua/", "a@b.ua"},
        {"https://tavernix-card-games.example.org/solitaire/klondike/team-page.html",
         "developers.of.tavernix.patience@very-long-mail-domain.example.org"},
        {"https://таверна.укр/", "команда@таверна.укр"},
        {"https://example.org/a/very/long/path/that/keeps/going/and/going/and/going/forever/and/"
         "ever/"
         "and/even/longer/than/that/really",
         "x@y.z"},
    };
    for (const auto& c : cases) {
        const QString web = QString::fromUtf8(c.web);
        const QString mail = QString::fromUtf8(c.mail);
        SCOPED_TRACE(c.web);
        const DevelopersLayout layout = tavernix::art::LayOutDevelopers(web, mail);
        EXPECT_EQ(layout.web.text, web);
        EXPECT_EQ(layout.mail.text, mail);
        ExpectInside(layout.web, kWebLinkArea);
        ExpectInside(layout.mail, kMailLinkArea);

        // Both images are drawn at scale 1, so only the written addresses can make them differ.
        const QImage picture =
            tavernix::art::DrawDevelopers(web, mail, 1).convertToFormat(QImage::Format_ARGB32);
        const QImage background =
            tavernix::art::DrawDevelopersBackground(1).convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(kWebLinkArea.united(kMailLinkArea)
                        .contains(ChangedArea(picture, background, picture.rect())));
    }
}

TEST(DevelopersPicture, ShrinksTheFontOnlyForLongAddresses)
{
    const auto short_ones =
        tavernix::art::LayOutDevelopers(QStringLiteral("https://a.ua/"), QStringLiteral("a@b.ua"));
    const auto long_ones = tavernix::art::LayOutDevelopers(
        QStringLiteral("https://tavernix-card-games.example.org/solitaire/"),
        QStringLiteral("developers.of.tavernix.patience@example.org"));
    // Strictly greater: for both links the long addresses must get a smaller pixel size than the
    // short ones.
    EXPECT_GT(short_ones.web.font.pixelSize(), long_ones.web.font.pixelSize());
    EXPECT_GT(short_ones.mail.font.pixelSize(), long_ones.mail.font.pixelSize());
    // Short addresses are written in a readable size, not squeezed.
    EXPECT_GE(short_ones.web.font.pixelSize(), 16);
    // A stretch of exactly 1.0 means the short web address is not narrowed horizontally either.
    EXPECT_DOUBLE_EQ(short_ones.web.stretch, 1.0);
}

}  // namespace
