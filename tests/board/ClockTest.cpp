#include "PlayFixture.h"
#include "support/ScopedLocale.h"

#include <QLocale>

// The game clock in the caption and the win that stops it; its arithmetic is the table's.
// Time is stepped by hand.
class ClockTest : public PlayFixture {
protected:
    ClockTest() { tick_source = &ticks; }

    int Victories() const
    {
        int n = 0;
        for (const auto& message : dialogs.messages)
            if (message.title == QStringLiteral("Перемога!"))
                ++n;
        return n;
    }
};

TEST_F(ClockTest, TheFirstTickAfterADealShowsATenth)
{
    StartPlay();
    EXPECT_EQ(form->Timer1.Interval(), 100);
    form->Game_Time = 42.5f;  // a game under way: the deal starts the count again
    Deal(3, 2);
    EXPECT_EQ(form->Game_Time, 0.0f);
    form->setWindowTitle(QStringLiteral("before the first tick"));
    ASSERT_TRUE(ticks.Fire(form->Timer1));
    EXPECT_EQ(form->Caption(), QStringLiteral("Tavernix (Anonymous, 2 card(s), 0.1 second(s))"));
}

TEST_F(ClockTest, EachTickShowsTheTimeWithTheLocalesSeparator)
{
    dialogs.answers = {QStringLiteral("Олена")};
    StartPlay();
    for (int tick = 1; tick <= 10; ++tick)
        ASSERT_TRUE(ticks.Fire(form->Timer1));
    EXPECT_EQ(form->Caption(), QStringLiteral("Tavernix (Олена, 1 card(s), 1.0 second(s))"));

    {
        const ScopedLocale ukrainian(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        form->Game_Time = 12.2f;
        form->Player_Name = QStringLiteral("Name changed");  // shows with the next tick
        form->ChooseLevel(3);
        ASSERT_TRUE(ticks.Fire(form->Timer1));
    }
    EXPECT_EQ(form->Caption(),
              QStringLiteral("Tavernix (Name changed, 3 card(s), 12,3 second(s))"));
}

TEST_F(ClockTest, OnlyTheMoveThatCompletesTheLastFoundationStopsTheClockAndWins)
{
    Layout layout;
    layout.waste = {313, 113};  // the 313 left on the waste keeps the game from finishing itself
    layout.foundations = {12, 13, 12, 13};
    layout.stock_from_leftovers = false;
    LayOut(layout);
    ASSERT_TRUE(form->Timer1.Enabled());

    // Spades complete while diamonds hold twelve: the game goes on.
    DragTo(113, 5350, 400);
    EXPECT_EQ(form->Pile_Count[3], 13);
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(Victories(), 0);

    form->Game_Time = 61.4f;
    ASSERT_TRUE(ticks.Fire(form->Timer1));
    DragTo(313, 8650, 400);
    EXPECT_FALSE(form->Finishing());
    EXPECT_EQ(form->Pile_Count[5], 13);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(Victories(), 1);
    const QString caption = form->Caption();
    EXPECT_EQ(caption, QStringLiteral("Tavernix (Anonymous, 1 card(s), 61.5 second(s))"));
    EXPECT_FALSE(ticks.Fire(form->Timer1));
    EXPECT_EQ(form->Caption(), caption);
    EXPECT_EQ(Victories(), 1);
}
