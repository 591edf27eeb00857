#include "PlayFixture.h"
#include "platform/Twips.h"

// Picking cards up with the left button and carrying them: what is picked up, how the run
// hangs, the clamps at the window edges, and the cards going back when a drop is refused.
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

TEST_F(DragTest, TheStockTopAndFoundationCardsStartNoDrag)
{
    Layout layout;
    layout.columns[0] = {0, {202}};
    layout.foundations = {3, 1, 0, 0};
    for (std::size_t k = 1; k < 7; ++k)
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);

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

    // The position test alone, with the foundation card made pressable.
    Card(103).SetEnabled(true);
    mouse->Press(Spot(103));
    EXPECT_EQ(form->Drag_Source, 0);
    mouse->Release(Spot(103));
    Card(103).SetEnabled(false);
    ExpectBoardSettled();
}

TEST_F(DragTest, TheRunHangsFromTheGrabbedCardInThreeHundredTwipStepsLastInFront)
{
    LayRuns();
    std::vector<float> tops;
    for (int code : {109, 408, 207, 306})
        tops.push_back(Card(code).Top());
    const QPoint end = PickAndCarry(109, 6000, 3000);
    const PictureBox& grabbed = Card(109);
    EXPECT_NEAR(grabbed.Left(), 6000, 8);
    EXPECT_NEAR(grabbed.Top(), 3000, 8);
    const int run[] = {109, 408, 207, 306};
    for (int k = 1; k < 4; ++k) {
        const PictureBox& box = Card(run[k]);
        EXPECT_EQ(box.Left(), grabbed.Left());
        EXPECT_EQ(box.Top(), grabbed.Top() + 300.0f * static_cast<float>(k));
        // Each card covers the one it lies on, below that one's top strip.
        const QPoint strip = box.mapTo(form->board, QPoint(10, 5));
        EXPECT_EQ(form->board->childAt(strip), &box) << run[k];
    }
    // The left and right buttons held together move nothing.
    mouse->Press(end, Qt::RightButton);
    mouse->Move(end + QPoint(-100, 40));
    EXPECT_NEAR(grabbed.Left(), 6000, 8);
    mouse->Release(end + QPoint(-100, 40), Qt::RightButton);
    mouse->Release(end + QPoint(-100, 40));
    // Refused (nothing is under it): back exactly as before, stacked as before.
    EXPECT_EQ(form->Drag_Count, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Card(run[k]).Left(), 400.0f);
        EXPECT_EQ(Card(run[k]).Top(), tops[static_cast<std::size_t>(k)]);
    }
    ExpectBoardSettled();
}

TEST_F(DragTest, TheCardStopsAtTheWindowEdgesAndFollowsAtOnceWhenThePointerReturns)
{
    LayRuns();
    const float w = static_cast<float>(Card(413).Width());
    const float h = static_cast<float>(Card(413).Height());
    const float right_edge = static_cast<float>(form->Width()) - w - 100;
    const float bottom_edge = static_cast<float>(form->Height() - h * 1.44);
    const QPoint start = Spot(413);
    const float left0 = Card(413).Left();
    const float top0 = Card(413).Top();

    struct Case {
        const char* edge;
        QPoint overshoot;  // far beyond the edge, in pixels from the press point
        QPoint back;       // then this far back
        bool horizontal;
        float stop;  // where the card stops along that axis
    };
    const Case cases[] = {
        {"left", {-400, 0}, {50, 0}, true, 0},
        {"right", {1200, 0}, {-50, 0}, true, right_edge},
        {"top", {0, -400}, {0, 50}, false, 0},
        {"bottom", {0, 900}, {0, -50}, false, bottom_edge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        mouse->Press(start);
        mouse->Move(start + c.overshoot / 2);
        mouse->Move(start + c.overshoot);
        const PictureBox& card = Card(413);
        EXPECT_EQ(c.horizontal ? card.Left() : card.Top(), c.stop);
        EXPECT_EQ(c.horizontal ? card.Top() : card.Left(), c.horizontal ? top0 : left0);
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

TEST_F(DragTest, AMovedRunTurnsUpTheCardBelowAndTheWasteCardBelowAnswersAtOnce)
{
    Layout layout;
    layout.columns[0] = {1, {109, 408, 207, 306}};
    layout.columns[1] = {0, {413}};
    layout.columns[2] = {2, {410}};
    layout.columns[3] = {};
    layout.waste = {305, 205};
    for (std::size_t k = 4; k < 7; ++k)
        layout.columns[k].down = static_cast<int>(k) + 2;
    LayOut(layout);
    const int under = form->Column_List_1[1];
    auto face_up = [this](int code) {
        return Card(code).Picture().cacheKey() ==
               form->ImgCards(Card(code).Index()).Picture().cacheKey();
    };
    ASSERT_FALSE(face_up(under));

    // 9♠ with the three cards on it onto the 10♥: the card under the run turns up.
    DragTo(109, 3700, 2890);
    EXPECT_EQ(form->Pile_Count[7], 1);
    EXPECT_EQ(form->Pile_Count[9], 7);
    EXPECT_TRUE(face_up(under));
    EXPECT_TRUE(Card(under).Enabled());
    ExpectBoardSettled();
    const QPoint at = Spot(under);
    mouse->Press(at);
    EXPECT_EQ(form->Drag_Source, 7);
    EXPECT_EQ(form->Drag_Count, 1);
    EXPECT_EQ(form->Drag_Codes[1], under);
    mouse->Release(at);

    // 5♣ from the waste onto the 6♦; the 5♦ beneath can be picked up at once.
    DragTo(205, 3700, 3500);
    EXPECT_EQ(TopOf(9), 205);
    EXPECT_EQ(TopOf(2), 305);
    mouse->Press(Spot(305));
    EXPECT_EQ(form->Drag_Source, 2);
    EXPECT_EQ(form->Drag_Codes[1], 305);
    mouse->Release(Spot(305));
    ExpectBoardSettled();

    // The K♥ into the empty column 4 empties column 2: nothing is turned there.
    std::vector<int> faces;
    for (int code = 101; code <= 413; ++code)
        if (code % 100 >= 1 && code % 100 <= 13 && face_up(code))
            faces.push_back(code);
    DragTo(413, 5350, 2530);
    EXPECT_EQ(form->Pile_Count[8], 0);
    EXPECT_EQ(TopOf(10), 413);
    std::vector<int> faces_after;
    for (int code = 101; code <= 413; ++code)
        if (code % 100 >= 1 && code % 100 <= 13 && face_up(code))
            faces_after.push_back(code);
    EXPECT_EQ(faces_after, faces);
    ExpectBoardSettled();
}
