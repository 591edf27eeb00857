/*
 * Drives the stock and waste through simulated mouse presses and checks pile counts, card order,
 * the stock's slot x, the empty-stock marker's enabled state and the sounds played. TurnOnce and
 * Stock read the form's Stock_List from index 1 up to Pile_Count[1], bottom first, so the last
 * entry of Stock() is the card a right click turns first. Each test clears the recorded sounds
 * before an action so that only that action's sounds are compared.
 */
#include "PlayFixture.h"

#include <optional>

// Turning the stock with the right button and the waste back with a right release on the
// empty-stock marker, through real mouse events.
class StockTest : public PlayFixture {
protected:
    // Right-click the stock's top card; false when the stock is empty.
    bool TurnOnce()
    {
        // A count of zero or less means there is no top card to click, so the caller gets false
        // instead of a click.
        if (form->Pile_Count[1] <= 0)
            return false;
        RightClick(Card(TopOf(1)));
        return true;
    }
    std::vector<int> Stock() const
    {
        // Index 0 is skipped; the copy spans entries 1 through Pile_Count[1], so back() is the
        // stock's top card.
        return {form->Stock_List.begin() + 1, form->Stock_List.begin() + 1 + form->Pile_Count[1]};
    }
};

TEST_F(StockTest, EachRightClickTurnsTheLevelsCardsOntoTheWasteLastOneInFront)
{
    StartPlay();
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        Deal(11, level);
        const std::vector<int> dealt = Stock();
        std::vector<int> expected_waste;
        while (form->Pile_Count[1] > 0) {
            const std::vector<int> before = Stock();
            sound.played.clear();
            ASSERT_TRUE(TurnOnce());
            // Cards leave from the top, so the t-th card turned is the t-th from the end of
            // before, and the last one pushed is the one expected on the waste's top.
            for (int t = 0; t < level && !before.empty(); ++t)
                expected_waste.push_back(before[before.size() - 1 - static_cast<std::size_t>(t)]);
            // Caps the model at 24 entries, the most the waste is compared against here.
            expected_waste.resize(std::min<std::size_t>(expected_waste.size(), 24));
            const int n = form->Pile_Count[1];
            // A click removes level cards from the stock, e.g. 24 cards at level 3 leave 21.
            EXPECT_EQ(n, std::max(0, static_cast<int>(before.size()) - level));
            // The slot moves 30 per remaining card from 400, e.g. 3 left gives 460 and none left
            // gives 370.
            EXPECT_EQ(form->Slot_X[1], 400 + 30 * (n - 1));
            EXPECT_EQ(form->PicInterface(0).Enabled(), n == 0);
            EXPECT_EQ(SoundNames(), QStringList{"click_B2.wav"});
            // ASSERT rather than EXPECT, so a size mismatch stops the loop before back() is
            // compared.
            ASSERT_EQ(form->Pile_Count[2], static_cast<int>(expected_waste.size()));
            EXPECT_EQ(TopOf(2), expected_waste.back());
            ExpectBoardSettled();
        }
        // Back into the stock: the order of the deal again, the first card turned on top.
        sound.played.clear();
        // A single right click on the empty-stock marker returns the whole waste.
        RightClick(form->PicInterface(0));
        // The waste holds the last-turned card on top, and turning it back reverses it, so the
        // first-turned card is on top of the stock and the dealt order comes back.
        EXPECT_EQ(Stock(), dealt);
        EXPECT_EQ(form->Pile_Count[2], 0);
        // After the turn back, the top card and the slot both stand at 1090, not at the 400-based
        // x used while turning.
        EXPECT_EQ(Card(dealt.back()).Left(), 1090.0f);
        EXPECT_EQ(form->Slot_X[1], 1090);
        EXPECT_FALSE(form->PicInterface(0).Enabled());
        EXPECT_EQ(SoundNames(), QStringList{"cards.wav"});
        ExpectBoardSettled();
    }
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
    // Snapshots stock, waste and every pile count, so each case can be checked for no change at
    // once.
    const auto lists = std::make_tuple(form->Stock_List, form->Waste_List, form->Pile_Count);

    struct Case {
        const char* what;
        QWidget* box;
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {"right on the waste top", &Card(411), Qt::RightButton},
        {"right on a column top", &Card(312), Qt::RightButton},
        {"right on a covered column card", &Card(213), Qt::RightButton},
        {"right on a foundation card", &Card(102), Qt::RightButton},
        {"left on the stock top", &Card(TopOf(1)), Qt::LeftButton},
        {"middle on the stock top", &Card(TopOf(1)), Qt::MiddleButton},
        {"right on a buried stock card", &Card(form->Stock_List[1]), Qt::RightButton},
    };
    // Each case presses, moves 30 by 40 pixels and releases, so a press that starts a drag is
    // covered too; afterwards nothing may have moved and no sound may have played.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound.played.clear();
        const QPoint at = SpotOf(*c.box);
        mouse->Press(at, c.button);
        mouse->Move(at + QPoint(30, 40));
        mouse->Release(at + QPoint(30, 40), c.button);
        EXPECT_EQ(std::make_tuple(form->Stock_List, form->Waste_List, form->Pile_Count), lists);
        EXPECT_TRUE(sound.played.isEmpty());
        ExpectBoardSettled();
    }
}

TEST_F(StockTest, NothingAnswersWhileTheCelebrationRuns)
{
    StartPlay(5);
    // With Timer2 enabled, a right click on the stock and a drag of column 13's top must leave
    // counts and position unchanged and play no click.
    form->Timer2.SetEnabled(true);
    const auto counts = form->Pile_Count;
    RightClick(Card(TopOf(1)));
    EXPECT_EQ(form->Pile_Count, counts);
    const int column_top = TopOf(13);
    const float left = Card(column_top).Left();
    DragTo(column_top, 5350, 400);
    EXPECT_EQ(Card(column_top).Left(), left);
    EXPECT_TRUE(sound.played.filter("click").isEmpty());
    form->Timer2.SetEnabled(false);

    // With Timer2 off again the stock is emptied, so the next marker click would be a turn back if
    // it were answered.
    while (form->Pile_Count[1] > 0)
        RightClick(Card(TopOf(1)));
    form->Timer2.SetEnabled(true);
    RightClick(form->PicInterface(0));
    // The refused turn back leaves the stock at 0 and all 24 cards on the waste.
    EXPECT_EQ(form->Pile_Count[1], 0);
    EXPECT_EQ(form->Pile_Count[2], 24);
    form->Timer2.SetEnabled(false);
}

TEST_F(StockTest, TheSoundStartsBeforeTheCardsAreShownMoved)
{
    StartPlay(3);
    // Where the card that the action moves stands when its sound starts.
    int watched = 0;
    std::optional<float> left_at_sound;
    // The hook runs as each sound starts and records where the watched card stands at that moment.
    sound.on_play = [&](const QString&) { left_at_sound = Card(watched).Left(); };

    while (form->Pile_Count[1] > 0) {
        watched = TopOf(1);
        const float stock_left = Card(watched).Left();
        left_at_sound.reset();
        RightClick(Card(watched));
        // The card must still be at its stock x when its sound starts, and somewhere else once the
        // click has returned.
        ASSERT_EQ(left_at_sound, stock_left) << "turned card " << watched;
        EXPECT_NE(Card(watched).Left(), stock_left);
    }

    // Waste_List[1] is the waste's bottom card, which the turn back puts on top of the stock.
    watched = form->Waste_List[1];
    const float waste_left = Card(watched).Left();
    left_at_sound.reset();
    sound.played.clear();
    RightClick(form->PicInterface(0));
    EXPECT_EQ(SoundNames(), QStringList{"cards.wav"});
    EXPECT_EQ(left_at_sound, waste_left);
    EXPECT_NE(Card(watched).Left(), waste_left);
}
