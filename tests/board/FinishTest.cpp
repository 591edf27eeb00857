#include "PlayFixture.h"

#include <QElapsedTimer>

// The game finishing by itself once nothing is hidden: the cards travel home one by one,
// lowest rank first, and the win follows as after a last move by hand.
class FinishTest : public PlayFixture {
protected:
    // The frames are stepped by hand; the one test on real time says so.
    FinishTest() { tick_source = &ticks; }

    void LayAlmostDecided() { LayOut(AlmostDecidedLayout()); }
    void PutTheQueenDown() { DragTo(312, form->Slot_X[9], form->Slot_Y[9] + 300); }

    int Victories() const
    {
        int n = 0;
        for (const auto& message : dialogs.messages)
            n += message.title == QStringLiteral("Перемога!") ? 1 : 0;
        return n;
    }
    int HomeCount() const
    {
        return form->Pile_Count[3] + form->Pile_Count[4] + form->Pile_Count[5] +
               form->Pile_Count[6];
    }
};

TEST_F(FinishTest, EachCardTravelsHomeOverItsFramesLowestRankFirstAndTheLastWins)
{
    LayAlmostDecided();
    form->Game_Time = 40.0f;
    PutTheQueenDown();
    ASSERT_EQ(form->Column_List_3[2], 312);
    ASSERT_TRUE(form->Finishing());
    sound.played.clear();

    std::vector<int> order;
    int refused = 0;
    while (form->Finishing()) {
        ASSERT_LT(order.size(), 9u);
        const int pic = form->NextHome();
        ASSERT_NE(pic, 0);
        const int home = Form1::HomeOf(pic);
        PictureBox& card = form->PicCard(pic);
        const QPointF start(card.Left(), card.Top());
        const QPointF end(form->Slot_X[home], form->Slot_Y[home]);
        double last_distance = std::hypot(end.x() - start.x(), end.y() - start.y());
        for (int frame = 1; frame < Form1::kFinishFrames; ++frame) {
            ticks.Fire(form->Timer1);
            ASSERT_TRUE(ticks.Fire(form->finish_run));
            const double distance = std::hypot(end.x() - card.Left(), end.y() - card.Top());
            EXPECT_LT(distance, last_distance) << "frame " << frame;
            EXPECT_GT(distance, 0) << "frame " << frame;
            last_distance = distance;
            // The table moved the card at once; the picture and the sound come when it lands.
            EXPECT_EQ(TopOf(home), CodeOf(pic));
            EXPECT_EQ(SoundNames().filter(QStringLiteral("click_B1.wav")).size(),
                      static_cast<qsizetype>(order.size()));
            // Cards ignore the player meanwhile: a column top that would go home stays.
            for (int p = 7; p <= 13; ++p) {
                const int other = TopOf(p);
                const int other_home = Form1::HomeOf(PictureOf(other));
                if (other == 0 || other == CodeOf(pic) || !form->FoundationTakes(other_home, other))
                    continue;
                DragTo(other, form->Slot_X[other_home], 400);
                EXPECT_EQ(TopOf(p), other);
                ++refused;
                break;
            }
        }
        EXPECT_EQ(form->Timer1.Enabled(), order.size() < 8u)
            << "the clock runs until the last card goes, the win waits until it lands";
        EXPECT_EQ(Victories(), 0);
        ASSERT_TRUE(ticks.Fire(form->finish_run));
        EXPECT_EQ(TopOf(home), CodeOf(pic));
        EXPECT_EQ(card.Left(), end.x());
        EXPECT_EQ(card.Top(), end.y());
        order.push_back(CodeOf(pic));
    }
    EXPECT_EQ(order, (std::vector<int>{111, 211, 212, 112, 312, 313, 413, 113, 213}));
    EXPECT_GT(refused, 0);
    EXPECT_EQ(HomeCount(), 52);
    EXPECT_EQ(SoundNames().filter(QStringLiteral("click_B1.wav")).size(), 9);
    EXPECT_EQ(SoundNames().filter(QStringLiteral("win.wav")).size(), 1);
    // The win as after a last move by hand: clock stopped at its time, the message, the
    // celebration.
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(Victories(), 1);
    EXPECT_TRUE(form->Timer2.Enabled());
    EXPECT_TRUE(form->Image1->Visible());
    // The time won is that of the last move, as the record's log says.
    ASSERT_EQ(form->Moves().size(), 10u);  // the queen put down, then the nine cards home
    EXPECT_EQ(form->Caption(), QStringLiteral("Tavernix (Anonymous, 1 card(s), %1 second(s))")
                                   .arg(form->Moves().back().tenths / 10.0, 0, 'f', 1));
    EXPECT_GT(form->Moves().back().tenths, 400);
    EXPECT_FALSE(form->Finishing());
    EXPECT_FALSE(ticks.Fire(form->finish_run));
    form->Timer2.SetEnabled(false);
}

TEST_F(FinishTest, RunsOnItsTimerOneCardEverySixtyToEightyMilliseconds)
{
    tick_source = nullptr;  // real time: the timer's own pace
    const int per_card = Form1::kFinishFrames * Form1::kFinishFrameMs;
    EXPECT_GE(per_card, 60);
    EXPECT_LE(per_card, 80);
    LayAlmostDecided();
    EXPECT_EQ(form->finish_run.Interval() * Form1::kFinishFrames, per_card);
    QElapsedTimer clock;
    clock.start();
    PutTheQueenDown();
    ASSERT_TRUE(form->Finishing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Victories() == 1; }, 20000));
    // Timers never fire early: nine cards take at least nine times a card's frames.
    EXPECT_GE(clock.elapsed(), 9 * per_card * 9 / 10);
    EXPECT_EQ(HomeCount(), 52);
    EXPECT_FALSE(form->Finishing());
    EXPECT_EQ(Victories(), 1);
    EXPECT_EQ(form->Check_Invariants(), "");
    form->Timer2.SetEnabled(false);
}

TEST_F(FinishTest, ANewDealDuringTheRunStopsItCleanly)
{
    LayAlmostDecided();
    PutTheQueenDown();
    ASSERT_TRUE(form->Finishing());
    // Half-way through a card's way home.
    const int pic = form->NextHome();
    ASSERT_TRUE(ticks.Fire(form->finish_run));
    ASSERT_TRUE(ticks.Fire(form->finish_run));
    ASSERT_NE(form->PicCard(pic).Left(), form->CardPlace(pic).left);

    form->Two_New->Click();
    EXPECT_FALSE(form->Finishing());
    EXPECT_EQ(form->Level, 2);
    EXPECT_EQ(form->Pile_Count[1], 24);
    ExpectBoardSettled();
    // Nothing moves on its own afterwards, and the new game plays.
    EXPECT_FALSE(ticks.Fire(form->finish_run));
    ExpectBoardSettled();
    RightClick(Card(TopOf(1)));
    EXPECT_EQ(form->Pile_Count[2], 2);
    EXPECT_EQ(Victories(), 0);
}

TEST_F(FinishTest, LeavingStopsTheRun)
{
    LayAlmostDecided();
    PutTheQueenDown();
    ASSERT_TRUE(form->Finishing());
    form->Exit->Click();
    EXPECT_EQ(end_process_calls, 1);
    EXPECT_FALSE(form->Finishing());
    EXPECT_FALSE(ticks.Fire(form->finish_run));
    EXPECT_EQ(Victories(), 0);
}
