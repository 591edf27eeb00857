/*
 * Stock turns and turn-backs are driven through the fixture's presses and releases, checking the
 * stock and waste lists, the stock's top slot position, whether marker 0 is enabled, the sounds
 * and that everything has settled. Boards come either from a seeded deal or from a Layout with a
 * chosen stock. The tests cover turning at each level, turning two cards at level 3, presses that
 * must not turn, and releases on the marker that must not turn back.
 */
#include "ModelFixture.h"

// Turning the stock with the right button and the waste back with a right release on the
// empty-stock marker.
class StockTest : public ModelTest {
protected:
    // A press with button 2, the right button, on the top stock card.
    Outcome TurnOnce() { return Press(TopOf(1), 2); }
};

TEST_F(StockTest, EachTurnMovesTheLevelsCardsOntoTheWasteAndTheWasteComesBackInOrder)
{
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        Deal(11, level);
        const std::vector<int> dealt = Cards(1);
        std::vector<int> expected_waste;
        // The stock lists its top last, so a turn moves up to `level` cards from its end onto the
        // waste: with a, b, c on top at level 3 the waste gains c, b, a, and with two left only
        // those two.
        while (table.Pile_Count[1] > 0) {
            const std::vector<int> before = Cards(1);
            const Outcome done = TurnOnce();
            for (int t = 0; t < level && static_cast<std::size_t>(t) < before.size(); ++t)
                expected_waste.push_back(before[before.size() - 1 - static_cast<std::size_t>(t)]);
            const int n = table.Pile_Count[1];
            EXPECT_EQ(n, std::max(0, static_cast<int>(before.size()) - level));
            // The top stock card's slot steps 30 to the right per card from 400: 24 cards put it
            // at 1090, one at 400, none at 370.
            EXPECT_EQ(table.Slot_X[1], 400 + 30 * (n - 1));
            // Marker 0 is enabled exactly when the stock is empty.
            EXPECT_EQ(table.MarkerPlace(0).enabled, n == 0);
            EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Turn});
            EXPECT_EQ(Cards(2), expected_waste);
            // The card turned last lies in front, face up, answering.
            EXPECT_TRUE(Card(TopOf(2)).face_up);
            // No waste card lies in front of the one just turned.
            for (int code : Cards(2))
                EXPECT_LE(Card(code).z, Card(TopOf(2)).z);
            ExpectSettled();
        }
        // A right release on marker 0 brings the whole waste back, in the dealt order.
        const Outcome back = table.ReleaseOnMarker(0, 2);
        EXPECT_EQ(Cards(1), dealt);
        EXPECT_EQ(table.Pile_Count[2], 0);
        EXPECT_EQ(Card(dealt.back()).left, 1090.0f);
        EXPECT_EQ(table.Slot_X[1], 1090);
        EXPECT_FALSE(table.MarkerPlace(0).enabled);
        EXPECT_EQ(back.sounds, std::vector<Sound>{Sound::Shuffle});
        ExpectSettled();
    }
}

TEST_F(StockTest, LevelThreeWithTwoLeftTurnsBothAndEnablesTheMarker)
{
    // A level-3 board whose stock holds only 402 and 403, with 403 on top, and nothing taken from
    // the leftovers.
    Layout layout;
    layout.columns[0].up = {101};
    layout.stock_from_leftovers = false;
    layout.stock = {402, 403};
    for (auto& column : layout.columns)
        column.down = 7;
    LayOut(layout, 3);
    ASSERT_EQ(table.Pile_Count[1], 2);

    Press(403, 2);
    EXPECT_EQ(table.Pile_Count[1], 0);
    EXPECT_EQ(Cards(2), (std::vector<int>{403, 402}));
    EXPECT_EQ(table.Slot_X[1], 370);  // two steps of 30 below the old top at 430
    EXPECT_TRUE(table.MarkerPlace(0).enabled);
    ExpectSettled();

    // After turning back two cards the top is at 430 and only a press there turns.
    table.ReleaseOnMarker(0, 2);
    EXPECT_EQ(table.Slot_X[1], 430);
    // Lists count from 1, so index 2 of a two-card stock is its top, 403 again.
    EXPECT_EQ(table.Stock_List[2], 403);
    ExpectSettled();
}

TEST_F(StockTest, OnlyARightPressOnTheTopStockCardTurns)
{
    Layout layout;
    layout.columns[0] = {0, {213, 312}};
    layout.columns[1] = {1, {105}};
    layout.waste = {410, 411};
    layout.foundations = {2, 0, 0, 0};
    for (std::size_t k = 2; k < 7; ++k)
        layout.columns[k].down = static_cast<int>(k) + 1;
    LayOut(layout);
    // The stock, waste and pile counts before any press, compared as one tuple after each case.
    const auto lists = std::make_tuple(table.Stock_List, table.Waste_List, table.Pile_Count);

    const struct {
        const char* what;
        int code;
        int button;
    } cases[] = {
        {"right on the waste top", 411, 2},
        {"right on a column top", 312, 2},
        {"right on a covered column card", 213, 2},
        {"right on a foundation card", 102, 2},
        {"left on the stock top", TopOf(1), 1},
        {"middle on the stock top", TopOf(1), 4},
        {"right on a buried stock card", table.Stock_List[1], 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the release's outcome is kept, so the silence checked below is that of the release.
        Outcome done = Press(c.code, c.button);
        done = Release(c.code, c.button);
        EXPECT_EQ(std::make_tuple(table.Stock_List, table.Waste_List, table.Pile_Count), lists);
        EXPECT_TRUE(done.sounds.empty());
        ExpectSettled();
    }
}

TEST_F(StockTest, TheMarkerTurnsBackOnlyOnARightReleaseWithCardsInTheWaste)
{
    Layout layout;
    // With no leftovers in the stock and every column given face-down cards, the board starts with
    // stock and waste both empty, which the asserts confirm.
    layout.stock_from_leftovers = false;
    for (std::size_t k = 1; k < 7; ++k)
        layout.columns[k].down = 8;
    layout.columns[6].down = 12;
    LayOut(layout);
    ASSERT_EQ(table.Pile_Count[1], 0);
    ASSERT_EQ(table.Pile_Count[2], 0);
    ASSERT_TRUE(table.MarkerPlace(0).enabled);

    // Empty waste: no sound, the stock stays empty, the marker stays enabled.
    EXPECT_TRUE(table.ReleaseOnMarker(0, 2).sounds.empty());
    EXPECT_EQ(table.Pile_Count[1], 0);
    EXPECT_TRUE(table.MarkerPlace(0).enabled);

    // With cards in the waste a left or middle release, or a release on another marker,
    // only clears the pick-up record.
    Layout with_waste = layout;
    // Here the leftovers do fill the stock, and turning it all over leaves the cards in the waste.
    with_waste.columns[6].down = 1;
    with_waste.stock_from_leftovers = true;
    LayOut(with_waste);
    while (table.Pile_Count[1] > 0)
        Press(TopOf(1), 2);
    const auto waste = table.Waste_List;
    // A left and a middle release on marker 0, and a right release on marker 5.
    for (auto [marker, button] : {std::pair{0, 1}, std::pair{0, 4}, std::pair{5, 2}}) {
        // A nonzero pick-up record, which each of these releases must clear to 0.
        table.Drag_Pics[1] = 7;
        EXPECT_TRUE(table.ReleaseOnMarker(marker, button).sounds.empty());
        EXPECT_EQ(table.Waste_List, waste);
        EXPECT_EQ(table.Pile_Count[1], 0);
        EXPECT_EQ(table.Drag_Pics[1], 0);
        ExpectSettled();
    }
}
