#include "ModelFixture.h"

// The game clock's arithmetic and the win test.
using ClockTest = ModelTest;

TEST_F(ClockTest, TicksAddExactTenthsThatNeverDrift)
{
    Deal(3);
    EXPECT_EQ(table.Game_Time, 0.0f);
    for (int tick = 1; tick <= 3000; ++tick) {
        table.Tick();
        // Always the float nearest to the whole number of tenths.
        ASSERT_EQ(table.Game_Time, static_cast<float>(tick / 10.0)) << tick;
    }
    EXPECT_EQ(table.Game_Time, 300.0f);
    table.Game_Time = 12.2f;
    table.Tick();
    EXPECT_EQ(table.Game_Time, 12.3f);
}

TEST_F(ClockTest, OnlyTheMoveThatCompletesTheLastFoundationWins)
{
    Layout layout;
    layout.columns[0] = {0, {313}};
    layout.waste = {113};
    layout.foundations = {12, 13, 12, 13};
    layout.stock_from_leftovers = false;
    LayOut(layout);

    // Spades complete while diamonds hold twelve: the game goes on.
    EXPECT_FALSE(DragTo(113, 5350, 400).won);
    EXPECT_EQ(table.Pile_Count[3], 13);

    const Outcome last = DragTo(313, 8650, 400);
    EXPECT_EQ(table.Pile_Count[5], 13);
    EXPECT_TRUE(last.won);
    ExpectSettled();

    // The win test on its own: nothing short of four complete foundations.
    table.Pile_Count[6] = 12;
    table.Check();
    EXPECT_FALSE(table.TakeOutcome().won);
    table.Pile_Count[6] = 13;
    table.Check();
    EXPECT_TRUE(table.TakeOutcome().won);
}

TEST_F(ClockTest, TheWindowsSettingsAreActionsOfTheTable)
{
    Deal(3);
    for (int tick = 0; tick < 5; ++tick)
        table.Tick();
    table.ResetClock();
    EXPECT_EQ(table.Game_Time, 0.0f);
    EXPECT_EQ(table.ClockTenths(), 0);

    // The level of the next deals, kept within the three there are.
    for (const auto& [chosen, level] : {std::pair{2, 2}, {3, 3}, {1, 1}, {0, 1}, {4, 3}, {-7, 1}}) {
        table.ChooseLevel(chosen);
        EXPECT_EQ(table.Level, level) << chosen;
    }

    // Start-up: level 1, and the next deal is the one that asks for the name.
    table.ChooseLevel(3);
    ASSERT_NE(table.Deal_Count, 1);
    table.StartUp();
    EXPECT_EQ(table.Level, 1);
    EXPECT_EQ(table.Deal_Count, 1);
}
