#include "PlayFixture.h"

// A release through real mouse events: the dropped pictures shown where the table put them.
// Where a release lands and what the column and foundation rules accept are the table's.
using DropTest = PlayFixture;

TEST_F(DropTest, AKingsRunDroppedIntoAnEmptyColumnIsShownThereLastInFront)
{
    Layout layout;
    layout.columns[0] = {1, {413, 112, 411, 110}};
    layout.columns[3] = {};
    for (std::size_t k : {1u, 2u, 4u, 5u, 6u})
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    ASSERT_EQ(form->Pile_Count[10], 0);

    sound.played.clear();
    DragTo(413, 5350, form->Slot_Y[10] + 200);
    ASSERT_EQ(form->Pile_Count[10], 4);
    EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
    const int run[] = {413, 112, 411, 110};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Card(run[i]).Left(), 5350.0f);
        EXPECT_EQ(Card(run[i]).Top(), 2530.0f + 300.0f * static_cast<float>(i));
    }
    // The card the run uncovered is turned up and answers.
    EXPECT_TRUE(Card(form->Column_List_1[1]).Enabled());
    ExpectBoardSettled();
}
