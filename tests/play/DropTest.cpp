/*
 * Lays a known position with LayOut, then presses, moves and releases cards, either through the
 * fixture's mouse or by calling PicCard_MouseUp directly. Afterwards it reads Target_Pile,
 * Pile_Count, the pile lists and the card positions. Card codes are suit times 100 plus rank, and
 * piles are numbered 1 stock, 2 waste, 3 to 6 foundations and 7 to 13 columns, as Lay_Out fills
 * them. Each case ends with ExpectBoardSettled, and looping cases either re-lay the board or end
 * with the real release, so one case's drag does not carry into the next.
 */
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
        // Column k+1 gets k+1 hidden cards and no face-up ones. Lay_Out turns the last of them up,
        // so each column shows exactly one card.
        for (std::size_t k = 0; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k) + 1;
        LayOut(layout);
    }
    // Column 1 holds `column` face up (over one face-down card), the waste `waste`.
    void LayFor(std::vector<int> column, std::vector<int> waste,
                std::array<int, 4> foundations = {})
    {
        Layout layout;
        layout.columns[0] = {1, std::move(column)};
        layout.waste = std::move(waste);
        layout.foundations = foundations;
        // Column k+1 gets k cards, and Lay_Out turns the last one up. Column 1 is laid above with
        // one hidden card under `column`.
        for (std::size_t k = 1; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k);
        LayOut(layout);
    }
    // True when the card's box shows the face image of the same index, compared by cache key. A
    // back shows ImgCards(0) instead, as Lay_Out's face lambda sets it.
    bool FaceUp(int code)
    {
        return Card(code).Picture().cacheKey() ==
               form->ImgCards(Card(code).Index()).Picture().cacheKey();
    }
};

TEST_F(DropTest, EachPileIsHitOnItsWindowsBoundsAndMissedOneTwipBeyond)
{
    LayNothingFits();
    struct Probe {
        int dx, dy;
        bool hit;
    };
    for (int p = 3; p <= 13; ++p) {
        // Piles up to 6 answer 1000 below their slot and columns answer 5000. For example, column
        // 1 here has its slot at 2530, so a drop at y 7530 hits it and one at 7531 misses.
        const int below = p <= 6 ? 1000 : 5000;
        std::vector<Probe> probes = {
            {-500, -500, true},       {500, -500, true},   {-500, below, true},
            {500, below, true},       {0, 0, true},        {-501, 0, false},
            {501, 0, false},          {0, -501, false},    {0, below + 1, false},
            {-500, below + 1, false}, {501, below, false},
        };
        // Only a column's window reaches 4000 below the slot.
        if (p >= 7)
            probes.push_back({0, 4000, true});
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << "pile " << p << " at " << probe.dx << ", " << probe.dy);
            const QPoint at = Spot(305);
            // Pressing the waste top starts a one-card drag, checked by Drag_Count before the card
            // is moved by hand.
            mouse->Press(at);
            ASSERT_EQ(form->Drag_Count, 1);
            PictureBox& card = Card(305);
            // Only the card's position changes from probe to probe; the release coordinates passed
            // below stay the same.
            card.Move(static_cast<float>(form->Slot_X[p] + probe.dx),
                      static_cast<float>(form->Slot_Y[p] + probe.dy));
            sound.played.clear();
            // Called directly with button 1 so the window test sees the card exactly where it was
            // placed. Since 305 fits nowhere, a hit only sets Target_Pile and the card is refused.
            form->PicCard_MouseUp(card.Index(), 1, 0, 150, 75);
            EXPECT_EQ(form->Target_Pile, probe.hit ? p : 0);
            EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});  // refused drops sound too
            mouse->Release(at);  // the real release: the drag is over, nothing happens
            ExpectBoardSettled();
        }
    }
}

TEST_F(DropTest, AReleaseOutsideTheGateDoesNothingAndIsSilent)
{
    LayNothingFits();
    const QPoint at = Spot(305);
    // The right button released over the column 1 window, mid-drag: ignored.
    mouse->Press(at);
    // Column 1's slot, where a left-button release would hit.
    Card(305).Move(form->Slot_X[7], form->Slot_Y[7]);
    sound.played.clear();
    // Buttons 2 and 4 pass through the handler without moving the card or playing a sound, so the
    // drag stays open.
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

TEST_F(DropTest, ColumnsTakeOneRankLowerInTheOtherColour)
{
    struct Case {
        int moved;
        int top;
        bool accepted;
    };
    const Case cases[] = {
        {112, 313, true},                      // Q♠ on K♦
        {112, 213, false},                     // both black
        {307, 408, false},                     // red on red
        {107, 208, false},                     // black on black
        {106, 308, false},                     // two ranks down
        {108, 307, false},                     // one rank up
        {401, 102, true},                      // an Ace on a Two of the other colour
        {405, 106, true},  {413, 112, false},  // a King never goes onto a card
        {213, 401, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved << " onto " << c.top);
        // Column 1 is one back plus `top`, so `top` lies at 2500 + 30 × 2 = 2560. The waste holds
        // only the moved card.
        LayFor({c.top}, {c.moved});
        const float top_y = Card(c.top).Top();
        sound.played.clear();
        // Dropped at column 1's x, 300 below its top, which is where an accepted card must rest
        // without moving.
        DragTo(c.moved, 400, top_y + 300);
        EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
        if (c.accepted) {
            EXPECT_EQ(TopOf(7), c.moved);
            // Accepting the move empties the waste, which held only the moved card.
            EXPECT_EQ(form->Pile_Count[2], 0);
            EXPECT_EQ(Card(c.moved).Left(), 400.0f);
            EXPECT_EQ(Card(c.moved).Top(), top_y + 300);
        } else {
            EXPECT_EQ(TopOf(7), c.top);
            // A refused card goes back onto the waste.
            EXPECT_EQ(TopOf(2), c.moved);
        }
        ExpectBoardSettled();
    }
}

TEST_F(DropTest, OnlyAKingFillsAnEmptyColumnWithItsRunAtTwentyFiveThirty)
{
    Layout layout;
    layout.columns[0] = {1, {413, 112, 411, 110}};
    layout.columns[1] = {1, {212, 311, 210}};
    // Column 4 (pile 10) is empty, so Lay_Out puts its slot at 2500 + 30 × 4 = 2620.
    layout.columns[3] = {};
    for (std::size_t k : {2u, 4u, 5u, 6u})
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    ASSERT_EQ(form->Pile_Count[10], 0);
    const float slot_y = form->Slot_Y[10];

    // A Queen with cards on it is refused and the run comes back stacked as it was.
    const std::array<float, 3> queen_tops{Card(212).Top(), Card(311).Top(), Card(210).Top()};
    // The Q♠ run is dropped at the empty column's x, 5350.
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
    // The slot moves from 2620 to 2530, the value Lay_Out gives a column with no hidden cards.
    EXPECT_EQ(form->Slot_Y[10], 2530);
    const int run[] = {413, 112, 411, 110};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Card(run[i]).Left(), 5350.0f);
        EXPECT_EQ(Card(run[i]).Top(), 2530.0f + 300.0f * static_cast<float>(i));
        // Column_List_4 is one-based: entries 1 to 4 hold the run in order.
        EXPECT_EQ(form->Column_List_4[static_cast<std::size_t>(i + 1)], run[i]);
    }
    ExpectBoardSettled();
}

TEST_F(DropTest, ARunOfFourGoesThreeHundredApartBelowATopAtThirtyOneThirty)
{
    Layout layout;
    layout.columns[2] = {0, {313, 212, 411}};       // J♥ on top at 3130
    layout.columns[4] = {2, {110, 409, 108, 407}};  // 10♠ 9♥ 8♠ 7♥
    for (std::size_t k : {0u, 1u, 3u, 5u, 6u})
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    // 2500 + 30 for the first face-up card, plus two steps of 300, gives 3130.
    ASSERT_EQ(Card(411).Top(), 3130.0f);
    // x 3700 is column 3's slot. The drop at y 3400 still puts the run exactly 300 below the J♥,
    // at 3430.
    DragTo(110, 3700, 3400);
    const int run[] = {110, 409, 108, 407};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Card(run[i]).Left(), 3700.0f);
        EXPECT_EQ(Card(run[i]).Top(), 3430.0f + 300.0f * static_cast<float>(i));
    }
    // The three cards already there plus the four moved.
    EXPECT_EQ(form->Pile_Count[9], 7);
    EXPECT_EQ(form->Slot_Y[9], 2530);  // a move onto a column keeps its slot
    ExpectBoardSettled();
}

TEST_F(DropTest, DroppedBackOntoItsOwnPileACardReturns)
{
    // Column 1 holds one back, then 10♠ 9♥ 8♠; the waste holds 412 on top of 305.
    LayFor({110, 409, 108}, {305, 412});
    const float left = Card(409).Left();
    const float top = Card(409).Top();
    DragTo(409, left + 45, top + 60);  // the column's own window
    EXPECT_EQ(form->Target_Pile, 7);
    EXPECT_EQ(Card(409).Top(), top);
    // 108 is the column top. It is dropped up and to the left of its own spot, still inside column
    // 1's window.
    DragTo(108, left - 30, Card(108).Top() - 30);
    EXPECT_EQ(form->Target_Pile, 7);
    DragTo(412, 2800 + 60, 400 + 60);  // the waste is no target
    EXPECT_EQ(form->Target_Pile, 0);
    EXPECT_EQ(TopOf(2), 412);
    ExpectBoardSettled();
}

TEST_F(DropTest, FoundationsBuildUpBySuitOneCardAtATime)
{
    struct Case {
        const char* what;
        std::vector<int> column;
        std::vector<int> waste;
        std::array<int, 4> foundations;
        int moved;
        int pile;
        bool accepted;
    };
    const Case cases[] = {
        {"A♣ from the waste onto spades", {110}, {201}, {}, 201, 3, false},
        {"A♣ from the waste onto clubs", {110}, {201}, {}, 201, 4, true},
        {"A♣ from a column onto clubs", {110, 201}, {}, {}, 201, 4, true},
        {"2♠ onto the A♠", {}, {102}, {1, 0, 0, 0}, 102, 3, true},
        {"2♠ onto an empty spades", {}, {102}, {}, 102, 3, false},
        {"2♠ onto the A♣", {}, {102}, {0, 1, 0, 0}, 102, 4, false},
        {"3♠ with the 2♦ on it onto the 2♠", {103, 302}, {}, {2, 0, 0, 0}, 103, 3, false},
        {"3♠ alone from a column onto the 2♠", {309, 103}, {}, {2, 0, 0, 0}, 103, 3, true},
        {"4♠ onto the 2♠", {}, {104}, {2, 0, 0, 0}, 104, 3, false},
        {"K♥ onto the Q♥", {}, {413}, {0, 0, 0, 12}, 413, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that gives no column is laid as {110}, so column 1 still ends with a face-up
        // card.
        LayFor(c.column.empty() ? std::vector<int>{110} : c.column, c.waste, c.foundations);
        // The moved card comes from the waste when it is the waste top, and otherwise from column
        // 1 (pile 7).
        const int source = form->Pile_Count[2] > 0 && TopOf(2) == c.moved ? 2 : 7;
        // `below` is the card under the moved one. Lists are one-based, so it sits at entry count
        // − 1. With a single card that is entry 0, which Lay_Out zeroes, so 0 means nothing lies
        // beneath.
        const int below = form->Pile_List(
            source)[static_cast<std::size_t>(std::max(0, form->Pile_Count[source] - 1))];
        const int count = form->Pile_Count[c.pile];
        // Every foundation slot sits at y 400, and its window runs from 500 above to 1000 below,
        // so y 500 and x + 100 fall inside.
        DragTo(c.moved, static_cast<float>(form->Slot_X[c.pile]) + 100, 500);
        EXPECT_EQ(form->Target_Pile, c.pile);
        if (c.accepted) {
            EXPECT_EQ(form->Pile_Count[c.pile], count + 1);
            EXPECT_EQ(TopOf(c.pile), c.moved);
            EXPECT_EQ(Card(c.moved).Left(), static_cast<float>(form->Slot_X[c.pile]));
            EXPECT_EQ(Card(c.moved).Top(), 400.0f);
            EXPECT_FALSE(Card(c.moved).Enabled());
            // The card uncovered in the source must be turned up and made pickable.
            if (below != 0) {
                EXPECT_EQ(TopOf(source), below);
                EXPECT_TRUE(FaceUp(below));
                EXPECT_TRUE(Card(below).Enabled());
            }
        } else {
            EXPECT_EQ(form->Pile_Count[c.pile], count);
            EXPECT_NE(form->Pile_Count[source], 0);
        }
        ExpectBoardSettled();
        if (c.accepted) {
            // Home for good: a drag on it does nothing.
            DragTo(c.moved, 400, 2600);
            EXPECT_EQ(TopOf(c.pile), c.moved);
            ExpectBoardSettled();
        }
    }
}

TEST_F(DropTest, AWholeRunFromKingToAceMovesAsOne)
{
    Layout layout;
    // Column 7 holds 6 hidden cards plus K♠ down to A♠, 19 cards in all.
    layout.columns[6] = {6, {113, 412, 111, 410, 109, 408, 107, 406, 105, 404, 103, 402, 101}};
    layout.columns[0] = {};
    for (std::size_t k = 1; k < 6; ++k)
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    ASSERT_EQ(form->Pile_Count[13], 19);  // column 7 full to its last entry

    // Entry 6 is the last hidden card, which the move must uncover.
    const int hidden = form->Column_List_7[6];
    // Dropped on column 1's slot at x 400.
    DragTo(113, 400, form->Slot_Y[7]);
    EXPECT_EQ(form->Pile_Count[7], 13);  // column 1 full to its last entry
    EXPECT_EQ(form->Pile_Count[13], 6);
    // Column 1 had no hidden cards, so the run starts at 2530 and steps 300 per card.
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(Card(form->Column_List_1[static_cast<std::size_t>(i)]).Top(),
                  2530.0f + 300.0f * static_cast<float>(i - 1));
    EXPECT_EQ(TopOf(13), hidden);
    EXPECT_TRUE(FaceUp(hidden));
    ExpectBoardSettled();
}
