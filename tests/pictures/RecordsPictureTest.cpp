// The records backdrop: the window's labels stand on its two panels, the fan stays inside.

#include "Art.h"
#include "PictureChecks.h"

#include <gtest/gtest.h>

namespace {

using tavernix::art::kRecordsSize;

TEST(RecordsPicture, PanelsKeepMarginsAndHoldTheFan)
{
    const tavernix::art::RecordsLayout layout = tavernix::art::LayOutRecords();
    const QRectF picture(QPointF(0, 0), QSizeF(kRecordsSize));
    EXPECT_TRUE(picture.adjusted(2, 2, -2, -2).contains(layout.heading_panel));
    EXPECT_TRUE(picture.adjusted(2, 2, -2, -2).contains(layout.table_panel));
    EXPECT_LT(layout.heading_panel.bottom(), layout.table_panel.top());
    EXPECT_FALSE(layout.fan.isEmpty());
    EXPECT_TRUE(layout.table_panel.adjusted(6, 6, -6, -6).contains(layout.fan));
    // The fan is a picture, not a speck: it fills much of the panel.
    EXPECT_GT(layout.fan.width(), layout.table_panel.width() / 2);
}

// Green-dominant: the cloth around the panels, never a card.
bool IsCloth(QRgb px) { return qGreen(px) > qRed(px) + 40 && qGreen(px) > qBlue(px) + 40; }

TEST(RecordsPicture, OutsideThePanelsOnlyClothShows)
{
    const tavernix::art::RecordsLayout layout = tavernix::art::LayOutRecords();
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage image =
            tavernix::test::ResourcePicture(scale == 1 ? QStringLiteral("records.png")
                                                       : QStringLiteral("records@2x.png"))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), kRecordsSize * scale);
        // The panels with their border lines.
        const QRectF heading(layout.heading_panel.topLeft() * scale,
                             layout.heading_panel.size() * scale);
        const QRectF table(layout.table_panel.topLeft() * scale, layout.table_panel.size() * scale);
        const qreal border = 2.0 * scale;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPointF at(x + 0.5, y + 0.5);
                if (heading.adjusted(-border, -border, border, border).contains(at) ||
                    table.adjusted(-border, -border, border, border).contains(at))
                    continue;
                ++outside;
                ASSERT_TRUE(IsCloth(image.pixel(x, y))) << x << "," << y;
            }
        EXPECT_GT(outside, 1000 * scale * scale);  // the margins are there to look at
    }
}

}  // namespace
