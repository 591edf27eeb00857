#include "PlayFixture.h"
#include "platform/Twips.h"

// Picking cards up and carrying them through real mouse events: which pictures answer, how
// the carried pictures follow the pointer under Qt's grab and stack, the window's own size at
// the edges. The rules of what is picked up and where it hangs are the table's.
class DragTest : public PlayFixture {
protected:
    // Column 1: a face-down card under 9♠ 8♥ 7♣ 6♦; column 2: the K♥; waste 2♣ over 5♦.
    void LayRuns()
    {
        Layout layout;
        layout.columns[0] = {1, {109, 408, 207, 306}};
        layout.columns[1] = {0, {413}};
        layout.columns[2] = {2, {110}};
        layout.waste = {305, 202};
        for (std::size_t k = 3; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k);
        LayOut(layout);
    }
};

TEST_F(DragTest, RealDragsFromTheStockTopAndFoundationCardsMoveNoPicture)
{
    Layout layout;
    layout.columns[0] = {0, {202}};
    layout.foundations = {3, 1, 0, 0};
    for (std::size_t k = 1; k < 7; ++k)
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);

    // The stock top answers only the right button; foundation cards answer nothing, and a
    // press on them reaches the board.
    for (int code : {TopOf(1), 103, 201}) {
        SCOPED_TRACE(code);
        const float left = Card(code).Left();
        sound.played.clear();
        // Carried onto column 1's two of clubs' window, where a real drag would be judged.
        DragTo(code, 400, 2830);
        EXPECT_EQ(Card(code).Left(), left);
        EXPECT_EQ(form->Drag_Count, 0);
        EXPECT_TRUE(sound.played.isEmpty());
        ExpectBoardSettled();
    }
}

TEST_F(DragTest, TheCarriedPicturesFollowThePointerStackedAndGoBackWhenRefused)
{
    LayRuns();
    const QPoint end = PickAndCarry(109, 6000, 3000);
    const PictureBox& grabbed = Card(109);
    // Whole pixels of pointer movement, in twips.
    EXPECT_NEAR(grabbed.Left(), 6000, 8);
    EXPECT_NEAR(grabbed.Top(), 3000, 8);
    const int run[] = {109, 408, 207, 306};
    for (int k = 1; k < 4; ++k) {
        const PictureBox& box = Card(run[k]);
        EXPECT_EQ(box.Left(), form->CardPlace(box.Index()).left);
        EXPECT_EQ(box.Top(), form->CardPlace(box.Index()).top);
        // Each card covers the one it lies on, below that one's top strip.
        const QPoint strip = box.mapTo(form->board, QPoint(10, 5));
        EXPECT_EQ(form->board->childAt(strip), &box) << run[k];
    }
    // The right button pressed on top of the left one, under the grab: nothing moves.
    mouse->Press(end, Qt::RightButton);
    mouse->Move(end + QPoint(-100, 40));
    EXPECT_NEAR(grabbed.Left(), 6000, 8);
    mouse->Release(end + QPoint(-100, 40), Qt::RightButton);
    mouse->Release(end + QPoint(-100, 40));
    // Refused (nothing is under it): the pictures back where the column puts them.
    EXPECT_EQ(form->Drag_Count, 0);
    EXPECT_EQ(grabbed.Left(), 400.0f);
    ExpectBoardSettled();
}

// Only the right and bottom edges depend on the window: its outer size, frame and menu bar
// included, is what the table is given.
TEST_F(DragTest, TheCardStopsAtTheWindowsRightAndBottomEdgesAndFollowsAtOnceWhenThePointerReturns)
{
    LayRuns();
    const float w = static_cast<float>(Card(413).Width());
    const float h = static_cast<float>(Card(413).Height());
    const float right_edge = static_cast<float>(form->Width()) - w - 100;
    const float bottom_edge = static_cast<float>(form->Height() - h * 1.44);
    const QPoint start = Spot(413);

    struct Case {
        const char* edge;
        QPoint overshoot;  // far beyond the edge, in pixels from the press point
        QPoint back;       // then this far back
        bool horizontal;
        float stop;  // where the card stops along that axis
    };
    const Case cases[] = {
        {"right", {1200, 0}, {-50, 0}, true, right_edge},
        {"bottom", {0, 900}, {0, -50}, false, bottom_edge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        mouse->Press(start);
        mouse->Move(start + c.overshoot / 2);
        mouse->Move(start + c.overshoot);
        const PictureBox& card = Card(413);
        EXPECT_EQ(c.horizontal ? card.Left() : card.Top(), c.stop);
        // Re-anchored: the first move back carries the card by the full distance.
        mouse->Move(start + c.overshoot + c.back);
        const float moved = c.horizontal ? card.Left() - c.stop : card.Top() - c.stop;
        const float expected =
            static_cast<float>((c.horizontal ? c.back.x() : c.back.y()) * kTwipsPerPixel);
        EXPECT_EQ(moved, expected);
        mouse->Release(start + c.overshoot + c.back);
        ExpectBoardSettled();
    }
}

TEST_F(DragTest, ACardTurnedUpOrUncoveredShowsItsFaceAndAnswersARealPressAtOnce)
{
    Layout layout;
    layout.columns[0] = {1, {109, 408, 207, 306}};
    layout.columns[2] = {2, {410}};
    layout.waste = {305, 205};
    for (std::size_t k : {1u, 3u, 4u, 5u, 6u})
        layout.columns[k].down = static_cast<int>(k) + 2;
    LayOut(layout);
    const int under = form->Column_List_1[1];
    auto face_up = [this](int code) {
        return Card(code).Picture().cacheKey() ==
               form->ImgCards(Card(code).Index()).Picture().cacheKey();
    };
    ASSERT_FALSE(face_up(under));

    // 9♠ with the three cards on it onto the 10♥: the card under the run shows its face.
    DragTo(109, 3700, 2890);
    ASSERT_EQ(form->Pile_Count[7], 1);
    EXPECT_TRUE(face_up(under));
    EXPECT_TRUE(Card(under).Enabled());
    const QPoint at = Spot(under);
    mouse->Press(at);
    EXPECT_EQ(form->Drag_Source, 7);
    EXPECT_EQ(form->Drag_Codes[1], under);
    mouse->Release(at);
    ExpectBoardSettled();

    // 5♣ from the waste onto the 6♦; the 5♦ beneath answers at once.
    DragTo(205, 3700, 3500);
    ASSERT_EQ(TopOf(2), 305);
    mouse->Press(Spot(305));
    EXPECT_EQ(form->Drag_Source, 2);
    EXPECT_EQ(form->Drag_Codes[1], 305);
    mouse->Release(Spot(305));
    ExpectBoardSettled();
}
