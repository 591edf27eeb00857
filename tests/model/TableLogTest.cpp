#include "ModelFixture.h"
#include "Solver.h"
#include "model/Replay.h"

#include <algorithm>

// The table's own log of a game: every change of the board, by the player or by the game,
// with the clock at that moment; nothing for what the rules refused.
class TableLogTest : public ModelTest {
protected:
    // Column 1: a face-down card under 9♠ 8♥ 7♣ 6♦; column 2: the K♥; column 3: the 10♥ over
    // two face-down cards; column 4 empty; waste 5♦ under 2♣; the A♣ and A♦..4♦ home.
    void LayGame()
    {
        Layout layout;
        layout.columns[0] = {1, {109, 408, 207, 306}};
        layout.columns[1] = {0, {413}};
        layout.columns[2] = {2, {410}};
        layout.waste = {305, 202};
        layout.foundations = {0, 1, 4, 0};
        for (std::size_t k = 4; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k) + 2;
        LayOut(layout, 3);
    }
    void At(float seconds) { table.Game_Time = seconds; }
};

using Kind = MoveEntry::Kind;

TEST_F(TableLogTest, LogsEveryChangeOfTheBoardWithTheClockAndNothingRefused)
{
    LayGame();
    std::vector<MoveEntry> expected;

    At(0.5f);
    table.PressTwice(PictureOf(202), 1, 150, 75);  // the 2♣ home by a double-click
    Release(202);
    expected.push_back({Kind::Cards, 2, 1, 4, 5});

    At(1.25f);
    table.SendHome(PictureOf(305));  // as the game finishing by itself sends it
    expected.push_back({Kind::Cards, 2, 1, 5, 13});

    At(1.5f);
    DragTo(413, 400, 2830);                        // a King onto a card: refused
    table.PressTwice(PictureOf(413), 1, 150, 75);  // no foundation takes it: only a press
    Release(413);
    Press(TopOf(7), 2);  // the right button on a column card
    EXPECT_EQ(table.Moves(), expected);

    At(2.0f);
    DragTo(109, 3700, 2890);  // a run of four onto the 10♥
    expected.push_back({Kind::Cards, 7, 4, 9, 20});
    At(2.54f);
    DragTo(413, 5350, 2530);  // the K♥ into the empty column 4
    expected.push_back({Kind::Cards, 8, 1, 10, 25});

    // Level 3: three cards a turn, the last turn what is left.
    ASSERT_EQ(table.Pile_Count[1], 15);
    for (int turn = 0; table.Pile_Count[1] > 0; ++turn) {
        At(3.0f + static_cast<float>(turn));
        const int left = table.Pile_Count[1];
        Press(TopOf(1), 2);
        expected.push_back({Kind::Turn, 0, std::min(3, left), 0, 30 + 10 * turn});
    }
    At(9.0f);
    table.ReleaseOnMarker(0, 1);  // the left button turns nothing back
    table.ReleaseOnMarker(0, 2);
    expected.push_back({Kind::Back, 0, 0, 0, 90});
    Press(TopOf(1), 1);  // the left button turns nothing
    Release(TopOf(1));
    ExpectSettled();
    EXPECT_EQ(table.Moves(), expected);
    EXPECT_EQ(DecodeMoves(EncodeMoves(table.Moves())), expected);

    Deal(2);
    EXPECT_TRUE(table.Moves().empty());
}

TEST_F(TableLogTest, TheWasteTurnedBackWhileEmptyIsNoMove)
{
    Layout layout;
    layout.columns[0].up = {101};
    layout.foundations = {0, 0, 0, 1};
    layout.stock_from_leftovers = false;
    layout.stock = {402};
    for (auto& column : layout.columns)
        column.down = 7;
    LayOut(layout, 3);
    Press(402, 2);
    DragTo(402, 4000, 3000);  // nowhere: back onto the waste
    table.PressTwice(PictureOf(402), 1, 150, 75);
    table.ReleaseOnMarker(0, 2);  // stock and waste both empty
    EXPECT_EQ(table.Moves(),
              (std::vector<MoveEntry>{{Kind::Turn, 0, 1, 0, 0}, {Kind::Cards, 2, 1, 6, 0}}));
    ExpectSettled();
}

// A won game played with the mouse, card by card as a player would, logs the very moves it
// was played from, and that log replays to a win: play and replay cannot disagree.
TEST_F(TableLogTest, AWonGamePlayedWithTheMouseLogsItsMovesAndReplaysToAWin)
{
    for (const auto& [seed, level] :
         {std::pair{2ULL, 1}, std::pair{9ULL, 2}, std::pair{19ULL, 3}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
        const auto solved = SolveDeal(seed, level, 100000);
        ASSERT_TRUE(solved) << "no win found";
        table.Level = static_cast<std::int16_t>(level);
        table.Deal(seed);
        for (std::size_t i = 0; i < solved->size(); ++i) {
            const MoveEntry& m = (*solved)[i];
            At(static_cast<float>(i) * 0.5f);
            if (m.kind == Kind::Turn) {
                Press(TopOf(1), 2);
            } else if (m.kind == Kind::Back) {
                table.ReleaseOnMarker(0, 2);
            } else {
                const int grabbed = Cards(m.from)[static_cast<std::size_t>(
                    table.Pile_Count[static_cast<std::size_t>(m.from)] - m.count)];
                const auto to = static_cast<std::size_t>(m.to);
                DragTo(grabbed, table.Slot_X[to], static_cast<float>(table.Slot_Y[to] + 100));
            }
            ASSERT_EQ(table.Moves().size(), i + 1) << "move " << i + 1 << " refused";
        }
        ExpectSettled();
        std::vector<MoveEntry> expected = *solved;
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i].tenths = static_cast<int>(i) * 5;
        EXPECT_EQ(table.Moves(), expected);
        const ReplayResult replayed = Replay(seed, level, EncodeMoves(table.Moves()));
        EXPECT_EQ(replayed.error, "");
        EXPECT_EQ(replayed.tenths, expected.back().tenths);
    }
}
