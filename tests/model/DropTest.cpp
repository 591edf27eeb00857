/*
 * Checks where a released card lands and whether the pile it hits takes it. Each test lays out a
 * board through the fixture and drives a press, a carry and a release, or DragTo for all three. It
 * then reads back Target_Pile, pile counts, card places, sounds and the refusal text, and ends
 * with ExpectSettled. Card codes are suit times 100 plus rank (1 spades, 2 clubs, 3 diamonds, 4
 * hearts). The tests number the piles 1 stock, 2 waste, 3 to 6 foundations and 7 to 13 columns 1
 * to 7.
 */
#include "ModelFixture.h"

// Where a release lands (the hit windows of the piles) and what the column and foundation
// rules accept.
class DropTest : public ModelTest {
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
    // Column 1 holds `column` face up (over one face-down card), the waste `waste`.
    void LayFor(std::vector<int> column, std::vector<int> waste,
                std::array<int, 4> foundations = {})
    {
        Layout layout;
        layout.columns[0] = {1, std::move(column)};
        layout.waste = std::move(waste);
        layout.foundations = foundations;
        // Columns 2 to 7 hold 1 to 6 face-down cards, so the cards named here lie in column 1, the
        // waste and the foundations.
        for (std::size_t k = 1; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k);
        LayOut(layout);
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
        // A foundation's window reaches 1000 twips below its slot corner and a column's reaches
        // 5000; each reaches 500 to the left, right and above. For a column at (x, y), a card
        // corner at (x + 500, y + 5000) still hits and one at (x + 501, y) misses.
        const int below = p <= 6 ? 1000 : 5000;
        std::vector<Probe> probes = {
            {-500, -500, true},       {500, -500, true},   {-500, below, true},
            {500, below, true},       {0, 0, true},        {-501, 0, false},
            {501, 0, false},          {0, -501, false},    {0, below + 1, false},
            {-500, below + 1, false}, {501, below, false},
        };
        // Only a column's window reaches 4000 below its corner.
        if (p >= 7)
            probes.push_back({0, 4000, true});
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << "pile " << p << " at " << probe.dx << ", " << probe.dy);
            // The previous release sent the 5♦ back, so each probe picks it up afresh.
            Press(305);
            ASSERT_EQ(table.Drag_Count, 1);
            // Set down right there: a carry would clamp it to the window's top edge.
            table.MoveCard(
                PictureOf(305),
                static_cast<float>(table.Slot_X[static_cast<std::size_t>(p)] + probe.dx),
                static_cast<float>(table.Slot_Y[static_cast<std::size_t>(p)] + probe.dy));
            // The 5♦ fits nowhere, so each release is refused; Target_Pile names the pile hit, or
            // 0 for a miss.
            const Outcome done = Release(305);
            EXPECT_EQ(table.Target_Pile, probe.hit ? p : 0);
            // Refused by the rule of the pile hit, or for want of one.
            EXPECT_FALSE(done.refused.empty());
            // The refusal text tells a miss apart from a refusal by a pile's rule.
            EXPECT_EQ(done.refused == "no pile under the cards", !probe.hit);
            EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Drop});  // refused drops sound too
            EXPECT_EQ(TopOf(2), 305);
            ExpectSettled();
        }
    }
}

TEST_F(DropTest, AReleaseOutsideTheGateDoesNothingAndIsSilent)
{
    LayNothingFits();
    Press(305);
    CarryTo(305, table.Slot_X[7], table.Slot_Y[7]);
    // Releases of buttons 2 and 4 are ignored: the card stays where it was carried over column 1
    // and is still carried, until the button 1 release drops it.
    for (int button : {2, 4}) {
        EXPECT_TRUE(Release(305, button).sounds.empty());
        EXPECT_EQ(Card(305).left, table.Slot_X[7]);
        EXPECT_EQ(table.Drag_Count, 1);
    }
    EXPECT_EQ(Release(305).sounds, std::vector<Sound>{Sound::Drop});
    ExpectSettled();

    // After a press that picked nothing up the release is silent.
    Press(TopOf(1));
    CarryTo(TopOf(1), 400, 2600);
    EXPECT_TRUE(Release(TopOf(1)).sounds.empty());
    ExpectSettled();
}

TEST_F(DropTest, ColumnsTakeOneRankLowerInTheOtherColour)
{
    // Suits 1 and 2 are black, 3 and 4 red. So 112 onto 313 is accepted: 12 is 13 − 1, and spades
    // go on diamonds.
    const struct {
        int moved;
        int top;
        bool accepted;
    } cases[] = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved << " onto " << c.top);
        // The top is column 1's only face-up card, and the moved card is the waste's only card.
        LayFor({c.top}, {c.moved});
        const float top_y = Card(c.top).top;
        // The drop point is column 1's left (400) and one step of 300 below the top, the very
        // place an accepted card snaps to, so the checks below can compare with it; taken or
        // refused, every drop sounds.
        EXPECT_EQ(DragTo(c.moved, 400, top_y + 300).sounds, std::vector<Sound>{Sound::Drop});
        if (c.accepted) {
            EXPECT_EQ(TopOf(7), c.moved);
            EXPECT_EQ(table.Pile_Count[2], 0);
            EXPECT_EQ(Card(c.moved).left, 400.0f);
            EXPECT_EQ(Card(c.moved).top, top_y + 300);
            // After an accepted move these hold the moved suit and the top's rank: 1 and 13 for
            // 112 onto 313.
            EXPECT_EQ(table.Move_Suit, c.moved / 100);
            EXPECT_EQ(table.Top_Rank, c.top % 100);
        } else {
            EXPECT_EQ(TopOf(7), c.top);
            EXPECT_EQ(TopOf(2), c.moved);
        }
        ExpectSettled();
    }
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
    ASSERT_EQ(table.Pile_Count[10], 0);
    const float slot_y = table.Slot_Y[10];

    // A Queen with cards on it is refused and the run comes back stacked as it was.
    const float queen_tops[] = {Card(212).top, Card(311).top, Card(210).top};
    // The Queen is dropped right on column 4's empty slot.
    DragTo(212, 5350, slot_y);
    EXPECT_EQ(table.Pile_Count[10], 0);
    EXPECT_EQ(table.Slot_Y[10], slot_y);
    EXPECT_EQ(Card(212).top, queen_tops[0]);
    EXPECT_EQ(Card(311).top, queen_tops[1]);
    EXPECT_EQ(Card(210).top, queen_tops[2]);
    ExpectSettled();

    // The K♥ with three cards on it: Left 5350, Tops 2530 to 3430, the last in front.
    DragTo(413, 5350, slot_y + 200);
    // Dropped 200 below the slot, the King and its run still snap to the slot corner.
    EXPECT_EQ(table.Pile_Count[10], 4);
    EXPECT_EQ(table.Slot_X[10], 5350);
    EXPECT_EQ(table.Slot_Y[10], 2530);
    const int run[] = {413, 112, 411, 110};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Card(run[i]).left, 5350.0f);
        // Column lists start at entry 1, and each card sits 300 below the one under it, so the 10♠
        // is at 3430.
        EXPECT_EQ(Card(run[i]).top, 2530.0f + 300.0f * static_cast<float>(i));
        EXPECT_EQ(table.Column_List_4[static_cast<std::size_t>(i + 1)], run[i]);
    }
    ExpectSettled();
}

TEST_F(DropTest, ARunOfFourGoesThreeHundredApartBelowATopAtThirtyOneThirty)
{
    // Column 3 (pile 9) has no face-down card, so its tops run 2530, 2830 and 3130.
    Layout layout;
    layout.columns[2] = {0, {313, 212, 411}};       // J♥ on top at 3130
    layout.columns[4] = {2, {110, 409, 108, 407}};  // 10♠ 9♥ 8♠ 7♥
    for (std::size_t k : {0u, 1u, 3u, 5u, 6u})
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    ASSERT_EQ(Card(411).top, 3130.0f);
    // The 10♠ is black and one rank below the J♥, so it is taken; dropped at top 3400, it snaps to
    // 3430, 300 below the J♥, and carries its three cards along.
    DragTo(110, 3700, 3400);
    const int run[] = {110, 409, 108, 407};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Card(run[i]).left, 3700.0f);
        EXPECT_EQ(Card(run[i]).top, 3430.0f + 300.0f * static_cast<float>(i));
    }
    // Column 3's three cards plus the four moved.
    EXPECT_EQ(table.Pile_Count[9], 7);
    EXPECT_EQ(table.Slot_Y[9], 2530);  // a move onto a column keeps its slot
    ExpectSettled();
}

TEST_F(DropTest, DroppedBackOntoItsOwnPileACardReturns)
{
    LayFor({110, 409, 108}, {305, 412});
    const float left = Card(409).left;
    const float top = Card(409).top;
    DragTo(409, left + 45, top + 60);  // the column's own window
    // Both drags hit column 1 (pile 7), the cards' own pile, and the 9♥ goes back to the place it
    // had.
    EXPECT_EQ(table.Target_Pile, 7);
    EXPECT_EQ(Card(409).top, top);
    DragTo(108, left - 30, Card(108).top - 30);
    EXPECT_EQ(table.Target_Pile, 7);
    DragTo(412, 2800 + 60, 400 + 60);  // the waste is no target
    // Over the waste no pile is hit, and the Q♥ goes back on top of it.
    EXPECT_EQ(table.Target_Pile, 0);
    EXPECT_EQ(TopOf(2), 412);
    ExpectSettled();
}

TEST_F(DropTest, FoundationsBuildUpBySuitOneCardAtATime)
{
    const struct {
        const char* what;
        std::vector<int> column;
        std::vector<int> waste;
        std::array<int, 4> foundations;
        int moved;
        int pile;
        bool accepted;
    } cases[] = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty column list becomes the lone 10♠, so column 1 still shows a face-up card.
        LayFor(c.column.empty() ? std::vector<int>{110} : c.column, c.waste, c.foundations);
        // The moved card comes from the waste (pile 2) when it is the waste's top, and otherwise
        // from column 1 (pile 7).
        const int source = table.Pile_Count[2] > 0 && TopOf(2) == c.moved ? 2 : 7;
        const auto from = static_cast<std::size_t>(source);
        // The card under the moved one is entry count − 1 of the source list, e.g. the 9♦ for
        // {309, 103}; std::max keeps the index from falling below 0.
        const int below = table.PileList(
            source)[static_cast<std::size_t>(std::max(0, table.Pile_Count[from] - 1))];
        const auto pile = static_cast<std::size_t>(c.pile);
        const int count = table.Pile_Count[pile];
        // Foundation cards rest at top 400, so this drop is 100 right of and 100 below the slot
        // corner, inside the window.
        DragTo(c.moved, static_cast<float>(table.Slot_X[pile]) + 100, 500);
        EXPECT_EQ(table.Target_Pile, c.pile);
        if (c.accepted) {
            EXPECT_EQ(table.Pile_Count[pile], count + 1);
            EXPECT_EQ(TopOf(c.pile), c.moved);
            EXPECT_EQ(Card(c.moved).left, static_cast<float>(table.Slot_X[pile]));
            EXPECT_EQ(Card(c.moved).top, 400.0f);
            EXPECT_FALSE(Card(c.moved).enabled);
            // below is 0 when no card lay under the moved one, and then there is nothing to check.
            if (below != 0) {
                EXPECT_EQ(TopOf(source), below);
                // Even a column card that lay face down under the moved one is now face up and
                // answers.
                EXPECT_TRUE(Card(below).face_up);
                EXPECT_TRUE(Card(below).enabled);
            }
        } else {
            EXPECT_EQ(table.Pile_Count[pile], count);
            EXPECT_NE(table.Pile_Count[from], 0);
        }
        ExpectSettled();
        if (c.accepted) {
            // Home for good: a press on it picks nothing up.
            Press(c.moved);
            EXPECT_EQ(table.Drag_Source, 0);
            ExpectSettled();
        }
    }
}

TEST_F(DropTest, AWholeRunFromKingToAceMovesAsOne)
{
    Layout layout;
    layout.columns[6] = {6, {113, 412, 111, 410, 109, 408, 107, 406, 105, 404, 103, 402, 101}};
    layout.columns[0] = {};
    for (std::size_t k = 1; k < 6; ++k)
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    ASSERT_EQ(table.Pile_Count[13], 19);  // column 7 full to its last entry

    // Entry 6 is the upper of column 7's six face-down cards, the one the move uncovers.
    const int hidden = table.Column_List_7[6];
    // Pressing the K♠ lifts the whole run of 13, which goes onto the empty column 1 at its slot.
    DragTo(113, 400, table.Slot_Y[7]);
    EXPECT_EQ(table.Pile_Count[7], 13);  // column 1 full to its last entry
    EXPECT_EQ(table.Pile_Count[13], 6);
    // The cards stand 300 apart from 2530, so the A♠ is at 2530 + 12 × 300 = 6130.
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(Card(table.Column_List_1[static_cast<std::size_t>(i)]).top,
                  2530.0f + 300.0f * static_cast<float>(i - 1));
    EXPECT_EQ(TopOf(13), hidden);
    EXPECT_TRUE(Card(hidden).face_up);
    ExpectSettled();
}
