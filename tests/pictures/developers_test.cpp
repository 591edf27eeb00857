// The developers picture: its two addresses must sit inside the areas the game makes clickable.

#include "art.h"
#include "picture_checks.h"

#include <gtest/gtest.h>

using tavernix::art::DevelopersLayout;
using tavernix::art::kMailLinkArea;
using tavernix::art::kWebLinkArea;
using tavernix::art::LinkText;

namespace {

// The addresses are the build's own, taken from compile-time macros.
const QString kWeb = QStringLiteral(TAVERNIX_WEB_ADDRESS);
const QString kMail = QStringLiteral(TAVERNIX_MAIL_ADDRESS);

// A link must keep exactly the area it was given and have non-empty ink bounds lying wholly within
// that area, widened to QRectF for the comparison.
void expectInside(const LinkText& link, const QRect& area)
{
    EXPECT_EQ(link.area, area);
    EXPECT_FALSE(link.inkBounds.isEmpty());
    EXPECT_TRUE(QRectF(area).contains(link.inkBounds))
        << link.text.toStdString() << " ink " << link.inkBounds.x() << "," << link.inkBounds.y()
        << " " << link.inkBounds.width() << "x" << link.inkBounds.height();
}

// Where the picture differs from the same picture without addresses.
QRect changedArea(const QImage& picture, const QImage& background, const QRect& within)
{
    // A null QRect united with another gives the other, so the box starts at the first differing
    // pixel and grows with each later one; if nothing differs it stays null.
    QRect changed;
    // QRect's right() and bottom() are inclusive, so <= visits the last column and row.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (picture.pixel(x, y) != background.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

TEST(DevelopersPicture, WritesTheBuildSettingsInsideTheLinkAreas)
{
    const DevelopersLayout layout = tavernix::art::developersLayout(kWeb, kMail);
    EXPECT_EQ(layout.web.text, kWeb);
    EXPECT_EQ(layout.mail.text, kMail);
    expectInside(layout.web, kWebLinkArea);
    expectInside(layout.mail, kMailLinkArea);
}

TEST(DevelopersPicture, InkOfTheAddressesStaysInTheirAreas)
{
    const QImage packed = tavernix::test::resourcePicture(QStringLiteral("developers.png"))
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage background =
        tavernix::art::drawDevelopersBackground().convertToFormat(QImage::Format_ARGB32);
    // The pixel loops read both images at the same coordinates, so their sizes must agree before
    // any read.
    ASSERT_EQ(packed.size(), background.size());
    const QRect whole = packed.rect();
    const QRect changed = changedArea(packed, background, whole);
    // Every changed pixel in the whole picture must lie inside the union of the two link areas.
    EXPECT_TRUE(kWebLinkArea.united(kMailLinkArea).contains(changed));
    for (const QRect& area : {kWebLinkArea, kMailLinkArea}) {
        // Each area is checked separately: its own changed pixels must span over 8 px in height
        // and over 60 px in width.
        const QRect inArea = changedArea(packed, background, area);
        // Something real is written: the ink spans much of the area's height and a good width.
        EXPECT_GT(inArea.height(), 8);
        EXPECT_GT(inArea.width(), 60);
    }
}

TEST(DevelopersPicture, LongAndShortAddressesFit)
{
    // The cases cover short, very long and Cyrillic addresses, and a very long web address paired
    // with a tiny mail one.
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
        const DevelopersLayout layout = tavernix::art::developersLayout(web, mail);
        EXPECT_EQ(layout.web.text, web);
        EXPECT_EQ(layout.mail.text, mail);
        expectInside(layout.web, kWebLinkArea);
        expectInside(layout.mail, kMailLinkArea);

        // The picture and the background are drawn with the same code path, so any difference
        // comes only from the written addresses.
        const QImage picture =
            tavernix::art::drawDevelopers(web, mail).convertToFormat(QImage::Format_ARGB32);
        const QImage background =
            tavernix::art::drawDevelopersBackground().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(kWebLinkArea.united(kMailLinkArea)
                        .contains(changedArea(picture, background, picture.rect())));
    }
}

TEST(DevelopersPicture, ShrinksTheFontOnlyForLongAddresses)
{
    const auto shortOnes =
        tavernix::art::developersLayout(QStringLiteral("https://a.ua/"), QStringLiteral("a@b.ua"));
    const auto longOnes = tavernix::art::developersLayout(
        QStringLiteral("https://tavernix-card-games.example.org/solitaire/"),
        QStringLiteral("developers.of.tavernix.patience@example.org"));
    // Long addresses must get a strictly smaller pixel size than short ones, in both the web and
    // the mail link.
    EXPECT_GT(shortOnes.web.font.pixelSize(), longOnes.web.font.pixelSize());
    EXPECT_GT(shortOnes.mail.font.pixelSize(), longOnes.mail.font.pixelSize());
    // Short addresses are written in a readable size, not squeezed.
    EXPECT_GE(shortOnes.web.font.pixelSize(), 16);
    // The short web address must also keep its normal width, a stretch of exactly 1.0.
    EXPECT_DOUBLE_EQ(shortOnes.web.stretch, 1.0);
}

}  // namespace
