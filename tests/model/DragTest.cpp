#include "ModelFixture.h"
#include "model/Convert.h"

// Picking cards up with the left button and carrying them: what is picked up, how the run
// hangs, the clamps at the window edges, and the cards going back when a drop is refused.
class DragTest : public ModelTest {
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
    std::vector<int> Picked() const
    {
        return {table.Drag_Codes.begin() + 1, table.Drag_Codes.begin() + 1 + table.Drag_Count};
    }
};

TEST_F(DragTest, APressPicksUpTheCardWithEveryCardOnIt)
{
    LayRuns();
    const struct {
        int pressed;
        int source;
        std::vector<int> picked;
        int grab_pos;
    } cases[] = {
        {207, 7, {207, 306}, 4}, {408, 7, {408, 207, 306}, 3}, {109, 7, {109, 408, 207, 306}, 2},
        {306, 7, {306}, 5},      {413, 8, {413}, 1},           {202, 2, {202}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        const Place before = Card(c.pressed);
        table.Press(PictureOf(c.pressed), 1, 150.4f, 74.5f);
        EXPECT_EQ(table.Drag_Source, c.source);
        EXPECT_EQ(Picked(), c.picked);
        if (c.grab_pos > 0) {
            EXPECT_EQ(table.Grab_Pos, c.grab_pos);
        }
        for (int k = 1; k <= table.Drag_Count; ++k) {
            const auto at = static_cast<std::size_t>(k);
            EXPECT_EQ(table.Drag_Pics[at], PictureOf(table.Drag_Codes[at]));
            EXPECT_EQ(table.Drag_Left[at], Card(table.Drag_Codes[at]).left);
            EXPECT_EQ(table.Drag_Top[at], Card(table.Drag_Codes[at]).top);
        }
        EXPECT_EQ(table.Grab_Left, static_cast<int>(before.left));
        EXPECT_EQ(table.Grab_Top, static_cast<int>(before.top));
        EXPECT_EQ(table.Grab_X, 150);  // rounded to whole twips, halves to even
        EXPECT_EQ(table.Grab_Y, 74);
        // The grabbed card comes to the front.
        for (int code : Cards(table.Drag_Source))
            EXPECT_LE(Card(code).z, Card(c.pressed).z);
        const Outcome done = Release(c.pressed);  // dropped where it was: refused
        EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Drop});
        ExpectSettled();
    }
}

TEST_F(DragTest, TheWasteGivesOneCardWhateverTheLevel)
{
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        Deal(21, level);
        Press(TopOf(1), 2);
        ASSERT_EQ(table.Pile_Count[2], level);
        Press(TopOf(2));
        EXPECT_EQ(table.Drag_Source, 2);
        EXPECT_EQ(Picked(), std::vector<int>{TopOf(2)});
        Release(TopOf(2));
        ExpectSettled();
    }
}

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
        const Place before = Card(code);
        table.Drag_Source = 9;
        Press(code);
        EXPECT_EQ(table.Drag_Source, 0);
        // Carried onto column 1's two of clubs' window, where a real drag would be judged.
        CarryTo(code, 400, 2830);
        EXPECT_TRUE(Release(code).sounds.empty());
        EXPECT_EQ(Card(code).left, before.left);
        EXPECT_EQ(Card(code).top, before.top);
        ExpectSettled();
    }

    // A card standing at a column's Left without being in its list picks nothing up.
    const int stray = TopOf(1);
    const Place before = Card(stray);
    table.MoveCard(PictureOf(stray), 400, 6000);
    table.PickUp(PictureOf(stray), 150, 75);
    EXPECT_EQ(table.Drag_Source, 0);
    EXPECT_EQ(table.Drag_Count, 0);
    table.MoveCard(PictureOf(stray), before.left, before.top);
    ExpectSettled();
}

TEST_F(DragTest, TheRunHangsFromTheGrabbedCardInThreeHundredTwipStepsLastInFront)
{
    LayRuns();
    const int run[] = {109, 408, 207, 306};
    std::vector<float> tops;
    for (int code : run)
        tops.push_back(Card(code).top);
    Press(109);
    const Outcome moved = CarryTo(109, 6000, 3000);
    EXPECT_TRUE(moved.repaint);
    EXPECT_EQ(Card(109).left, 6000.0f);
    EXPECT_EQ(Card(109).top, 3000.0f);
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(Card(run[k]).left, 6000.0f);
        EXPECT_EQ(Card(run[k]).top, 3000.0f + 300.0f * static_cast<float>(k));
        EXPECT_GT(Card(run[k]).z, Card(run[k - 1]).z) << run[k];
    }
    // The left and right buttons held together move nothing.
    EXPECT_TRUE(table.Carry(PictureOf(109), 3, 0, 0, kWindowWidth, kWindowHeight).changed.empty());
    EXPECT_EQ(Card(109).left, 6000.0f);
    // Refused (nothing is under it): back exactly as before, stacked as before.
    Release(109);
    EXPECT_EQ(table.Drag_Count, 0);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Card(run[k]).left, 400.0f);
        EXPECT_EQ(Card(run[k]).top, tops[k]);
    }
    ExpectSettled();
}

TEST_F(DragTest, TheCardStopsAtTheWindowEdgesAndTheGripIsReAnchored)
{
    LayRuns();
    const float right_edge = static_cast<float>(kWindowWidth - 1260 - 100);
    const auto bottom_edge = static_cast<float>(kWindowHeight - 1680 * 1.44);
    const float left0 = Card(413).left;
    const float top0 = Card(413).top;
    const struct {
        const char* edge;
        float dx, dy;  // the pointer's move beyond the edge, in twips
        bool horizontal;
        float stop;
    } cases[] = {
        {"left", -6000, 0, true, 0},
        {"right", 18000, 0, true, right_edge},
        {"top", 0, -6000, false, 0},
        {"bottom", 0, 13500, false, bottom_edge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        Press(413);
        table.Carry(PictureOf(413), 1, 150 + c.dx, 75 + c.dy, kWindowWidth, kWindowHeight);
        EXPECT_EQ(c.horizontal ? Card(413).left : Card(413).top, c.stop);
        EXPECT_EQ(c.horizontal ? Card(413).top : Card(413).left, c.horizontal ? top0 : left0);
        // The grip is re-anchored where the pointer is, so the first move back carries the
        // card by the whole distance.
        EXPECT_EQ(table.Grab_X, c.horizontal ? CInt(150 + c.dx) : 150);
        EXPECT_EQ(table.Grab_Y, c.horizontal ? 75 : CInt(75 + c.dy));
        const float back = c.stop == 0 ? 750.0f : -750.0f;
        const float x = static_cast<float>(table.Grab_X) + (c.horizontal ? back : 0);
        const float y = static_cast<float>(table.Grab_Y) + (c.horizontal ? 0 : back);
        table.Carry(PictureOf(413), 1, x, y, kWindowWidth, kWindowHeight);
        EXPECT_FLOAT_EQ(c.horizontal ? Card(413).left : Card(413).top, c.stop + back);
        Release(413);
        ExpectSettled();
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
    const int under = table.Column_List_1[1];
    ASSERT_FALSE(Card(under).face_up);

    // 9♠ with the three cards on it onto the 10♥: the card under the run turns up.
    DragTo(109, 3700, 2890);
    EXPECT_EQ(table.Pile_Count[7], 1);
    EXPECT_EQ(table.Pile_Count[9], 7);
    EXPECT_TRUE(Card(under).face_up);
    EXPECT_TRUE(Card(under).enabled);
    ExpectSettled();
    Press(under);
    EXPECT_EQ(Picked(), std::vector<int>{under});
    Release(under);

    // 5♣ from the waste onto the 6♦; the 5♦ beneath can be picked up at once.
    DragTo(205, 3700, 3500);
    EXPECT_EQ(TopOf(9), 205);
    EXPECT_EQ(TopOf(2), 305);
    EXPECT_TRUE(Card(305).enabled);
    Press(305);
    EXPECT_EQ(table.Drag_Source, 2);
    Release(305);
    ExpectSettled();

    // The K♥ into the empty column 4 empties column 2: nothing is turned there.
    std::vector<int> faces;
    for (int pic = 1; pic <= 52; ++pic)
        if (table.CardPlace(pic).face_up)
            faces.push_back(pic);
    DragTo(413, 5350, 2530);
    EXPECT_EQ(table.Pile_Count[8], 0);
    EXPECT_EQ(TopOf(10), 413);
    std::vector<int> faces_after;
    for (int pic = 1; pic <= 52; ++pic)
        if (table.CardPlace(pic).face_up)
            faces_after.push_back(pic);
    EXPECT_EQ(faces_after, faces);
    ExpectSettled();
}

// A press that finds a live drag (its release was lost) puts those cards back first.
TEST_F(DragTest, ALiveDragGoesBackAtTheNextPressOrMarkerRelease)
{
    const struct {
        const char* what;
        int button;
        bool on_marker;
    } cases[] = {{"left press", 1, false},
                 {"right press", 2, false},
                 {"middle press", 4, false},
                 {"marker release", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayRuns();
        Press(408);
        CarryTo(408, 6000, 5000);
        ASSERT_EQ(table.Drag_Count, 3);
        if (c.on_marker)
            table.ReleaseOnMarker(0, c.button);
        else
            Press(413, c.button);
        if (table.Drag_Source == 8)
            Release(413);
        ExpectSettled();
        EXPECT_EQ(Card(408).left, 400.0f);
    }
}

// The table itself refuses what no mouse should reach, whatever the pictures' flags: what a
// card is comes from the card lists, not from where its picture stands.
TEST_F(DragTest, APressOnACardThatIsNotToBeCarriedPicksUpNothingAndSaysWhy)
{
    LayRuns();
    const int covered_waste = 305;
    const int face_down = table.Column_List_1[1];
    const int under_stock_top = table.Stock_List[1];
    const struct {
        const char* what;
        int code;
        std::string_view why;
    } cases[] = {
        {"a face-down column card", face_down, "a face-down card"},
        {"the waste card under the top", covered_waste, "only the top waste card is picked up"},
        {"a stock card", under_stock_top, "stock and foundation cards are not picked up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool enabled = Card(c.code).enabled;
        table.EnableCard(PictureOf(c.code), true);  // as if a window let it answer
        const Outcome done = Press(c.code);
        EXPECT_EQ(done.refused, c.why);
        EXPECT_EQ(table.Drag_Source, 0);
        EXPECT_EQ(table.Drag_Count, 0);
        EXPECT_TRUE(Release(c.code).sounds.empty());
        table.EnableCard(PictureOf(c.code), enabled);
        ExpectSettled();
    }

    // The top waste card is the waste's wherever its picture was left.
    const Place before = Card(202);
    table.MoveCard(PictureOf(202), 400, 6000);
    table.PickUp(PictureOf(202), 150, 75);
    EXPECT_EQ(table.Drag_Source, 2);
    EXPECT_EQ(table.Drag_Count, 1);
    table.ClearDrag();
    table.MoveCard(PictureOf(202), before.left, before.top);
    ExpectSettled();
}
