#include "PlayFixture.h"

// Where a release lands (the hit windows of the piles) and what the column and foundation
// rules accept, driven by real presses, moves and releases.
class DropTest : public PlayFixture {
protected:
    // Waste top 5♦ fits nowhere: every column top is a heart, every foundation empty.
    void LayNothingFits()
    {
        Layout layout;
        layout.waste = {305};
        for (std::size_t k = 0; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k) + 1;
        LayOut(layout);
    }
};

TEST_F(DropTest, AReleaseOutsideTheGateDoesNothingAndIsSilent)
{
    LayNothingFits();
    const QPoint at = Spot(305);
    // The right button released over the column 1 window, mid-drag: ignored.
    mouse->Press(at);
    form->MoveCard(Card(305).Index(), form->Slot_X[7], form->Slot_Y[7]);
    form->ShowOutcome(form->TakeOutcome());
    sound.played.clear();
    form->PicCard_MouseUp(Card(305).Index(), 2, 0, 0, 0);
    form->PicCard_MouseUp(Card(305).Index(), 4, 0, 0, 0);
    EXPECT_EQ(Card(305).Left(), form->Slot_X[7]);
    EXPECT_TRUE(sound.played.isEmpty());
    mouse->Release(at);
    EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
    ExpectBoardSettled();

    // After a press that picked nothing up the release is silent.
    sound.played.clear();
    DragTo(TopOf(1), 400, 2600);
    EXPECT_TRUE(sound.played.isEmpty());
    ExpectBoardSettled();
}

TEST_F(DropTest, OnlyAKingFillsAnEmptyColumnWithItsRunAtTwentyFiveThirty)
{
    Layout layout;
    layout.columns[0] = {1, {413, 112, 411, 110}};
    layout.columns[1] = {1, {212, 311, 210}};
    layout.columns[3] = {};
    for (std::size_t k : {2u, 4u, 5u, 6u})
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    ASSERT_EQ(form->Pile_Count[10], 0);
    const float slot_y = form->Slot_Y[10];

    // A Queen with cards on it is refused and the run comes back stacked as it was.
    const std::array<float, 3> queen_tops{Card(212).Top(), Card(311).Top(), Card(210).Top()};
    DragTo(212, 5350, slot_y);
    EXPECT_EQ(form->Pile_Count[10], 0);
    EXPECT_EQ(form->Slot_Y[10], slot_y);
    EXPECT_EQ(Card(212).Top(), queen_tops[0]);
    EXPECT_EQ(Card(311).Top(), queen_tops[1]);
    EXPECT_EQ(Card(210).Top(), queen_tops[2]);
    ExpectBoardSettled();

    // The K♥ with three cards on it: Left 5350, Tops 2530 to 3430, the last in front.
    DragTo(413, 5350, slot_y + 200);
    EXPECT_EQ(form->Pile_Count[10], 4);
    EXPECT_EQ(form->Slot_X[10], 5350);
    EXPECT_EQ(form->Slot_Y[10], 2530);
    const int run[] = {413, 112, 411, 110};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Card(run[i]).Left(), 5350.0f);
        EXPECT_EQ(Card(run[i]).Top(), 2530.0f + 300.0f * static_cast<float>(i));
        EXPECT_EQ(form->Column_List_4[static_cast<std::size_t>(i + 1)], run[i]);
    }
    ExpectBoardSettled();
}
