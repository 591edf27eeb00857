/*
 * Checks that a deal at each of several seeds leaves the piles, faces and positions the game
 * expects.
 */
#include "support/GameFixture.h"

// A deal lays out 24 backs in the stock and 1..7 cards in the columns, only the tops face up.
class DealTest : public GameFixture {};

TEST_F(DealTest, DealsEveryCardOnceWithOnlyTheTopsUpAndEnabled)
{
    Start();
    // 4000000000 exercises a seed above the signed 32-bit range.
    for (std::uint32_t seed : {1u, 2u, 99u, 4000000000u}) {
        Deal(seed);
        SCOPED_TRACE(seed);
        // Pile 1 is the stock, piles 2 to 6 start empty, and piles 7 to 13 hold columns of 1 to 7
        // cards: 24 plus 28 makes 52.
        const std::array<std::int16_t, 14> counts{0, 24, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(form->Pile_Count, counts);
        ExpectCardsConsistent();
        ExpectPicturesInPlace();

        int faces = 0;
        int enabled = 0;
        for (int i = 1; i <= 52; ++i) {
            const PictureBox& card = form->PicCard(i);
            if (card.Picture().cacheKey() == form->ImgCards(i).Picture().cacheKey())
                ++faces;
            if (card.Enabled())
                ++enabled;
        }
        EXPECT_EQ(faces, 7);
        // Seven column tops plus the stock top answer clicks, 8 in all.
        EXPECT_EQ(enabled, 8);

        const PictureBox& stock_top = Card(form->Stock_List[24]);
        EXPECT_EQ(stock_top.Left(), 1090.0f);
        EXPECT_EQ(stock_top.Top(), 400.0f);
        const PictureBox& column7_top = Card(form->Column_List_7[7]);
        EXPECT_EQ(column7_top.Left(), 10300.0f);
        EXPECT_EQ(column7_top.Top(), 2710.0f);
        EXPECT_EQ(form->Slot_X[1], 1090);
        EXPECT_EQ(form->Slot_Y[13], 2710);
    }
}
