// Layout of the text pictures.

#include "Art.h"

#include <gtest/gtest.h>

namespace {

TEST(RulesPicture, TextFitsInReadableSize)
{
    const tavernix::art::RulesLayout layout = tavernix::art::LayOutRules();
    EXPECT_GE(layout.body_pixel_size, 12);
    const QRectF picture(QPointF(0, 0), QSizeF(tavernix::art::kRulesSize));
    // Exactly three text blocks are expected; each must be non-empty and lie at least 8 px inside
    // the picture edges, and each pair is checked once for overlap.
    ASSERT_EQ(layout.blocks.size(), 3u);
    for (const QRectF& block : layout.blocks) {
        EXPECT_FALSE(block.isEmpty());
        EXPECT_TRUE(picture.adjusted(8, 8, -8, -8).contains(block));
    }
    for (std::size_t a = 0; a < layout.blocks.size(); ++a)
        for (std::size_t b = a + 1; b < layout.blocks.size(); ++b)
            EXPECT_FALSE(layout.blocks[a].intersects(layout.blocks[b])) << a << " overlaps " << b;
}

}  // namespace
