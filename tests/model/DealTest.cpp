#include "ModelFixture.h"

#include <limits>

// A deal lays out 24 backs in the stock and 1..7 cards in the columns, only the tops up.
using DealTest = ModelTest;

TEST_F(DealTest, DealsEveryCardOnceWithOnlyTheTopsUpAndEnabled)
{
    for (std::uint32_t seed : {1u, 2u, 99u, 4000000000u}) {
        SCOPED_TRACE(seed);
        const Outcome done = Deal(seed);
        const std::array<std::int16_t, 14> counts{0, 24, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(table.Pile_Count, counts);
        ExpectSettled();
        EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Shuffle});
        EXPECT_EQ(done.changed.size(), 52u + 12u);

        int faces = 0;
        int enabled = 0;
        for (int i = 1; i <= 52; ++i) {
            faces += table.CardPlace(i).face_up ? 1 : 0;
            enabled += table.CardPlace(i).enabled ? 1 : 0;
            EXPECT_TRUE(table.CardPlace(i).visible) << i;
        }
        EXPECT_EQ(faces, 7);
        EXPECT_EQ(enabled, 8);

        EXPECT_EQ(Card(table.Stock_List[24]).left, 1090.0f);
        EXPECT_EQ(Card(table.Stock_List[24]).top, 400.0f);
        EXPECT_EQ(Card(table.Column_List_7[7]).left, 10300.0f);
        EXPECT_EQ(Card(table.Column_List_7[7]).top, 2710.0f);
        EXPECT_EQ(table.Slot_X[1], 1090);
        EXPECT_EQ(table.Slot_Y[13], 2710);
        EXPECT_EQ(table.Found_List_1[0], 0);

        // The markers: the stock's at 400, the foundations' on the top row, the columns' at
        // 2530; all shown, none answering.
        const float marker_lefts[] = {400,  5350, 7000, 8650, 10300, 400,
                                      2050, 3700, 5350, 7000, 8650,  10300};
        for (int i = 0; i <= 11; ++i) {
            const Place& marker = table.MarkerPlace(i);
            EXPECT_EQ(marker.left, marker_lefts[i]) << i;
            EXPECT_EQ(marker.top, i <= 4 ? 400.0f : 2530.0f) << i;
            EXPECT_TRUE(marker.visible) << i;
            EXPECT_FALSE(marker.enabled) << i;
            EXPECT_LT(marker.z, Card(table.Stock_List[1]).z) << "marker " << i << " over a card";
        }
    }
}

TEST_F(DealTest, ADealRestartsTheClockClearsThePickUpAndCountsItself)
{
    Deal(3);
    table.Game_Time = 42.5f;
    Press(TopOf(7));
    ASSERT_EQ(table.Drag_Count, 1);
    const int deals = table.Deal_Count;
    Deal(4, 2);
    EXPECT_EQ(table.Game_Time, 0.0f);
    EXPECT_EQ(table.Drag_Count, 0);
    EXPECT_EQ(table.Drag_Pics, (std::array<std::int16_t, Table::kDragCapacity + 1>{}));
    EXPECT_EQ(table.Deal_Count, deals + 1);
    EXPECT_EQ(table.Level, 2);  // a deal keeps the level

    table.Deal_Count = std::numeric_limits<std::int16_t>::max();
    Deal(5);
    EXPECT_EQ(table.Deal_Count, std::numeric_limits<std::int16_t>::max());  // never back to 1
}

TEST_F(DealTest, DealsFromDifferentSeedsDiffer)
{
    Deal(1);
    const auto first = table.Deck_List;
    Deal(2);
    EXPECT_NE(table.Deck_List, first);
    Deal(1);
    EXPECT_EQ(table.Deck_List, first);
}

// Where four chosen cards land in the deck across many deals from a fixed set of seeds: each
// of the 52 positions must be about equally likely. The threshold is the chi-square value
// with 51 degrees of freedom that an even shuffle exceeds with probability below 1e-6.
TEST_F(DealTest, TheShuffleIsEven)
{
    constexpr int kDeals = 52 * 200;
    constexpr double kThreshold = 114.5;
    const int chosen[] = {101, 207, 313, 413};
    std::array<std::array<int, 53>, 4> lands{};
    for (int seed = 1; seed <= kDeals; ++seed) {
        Deal(static_cast<std::uint32_t>(seed));
        for (int pos = 1; pos <= 52; ++pos)
            for (std::size_t c = 0; c < 4; ++c)
                if (table.Deck_List[static_cast<std::size_t>(pos)] == chosen[c])
                    ++lands[c][static_cast<std::size_t>(pos)];
    }
    const double expected = kDeals / 52.0;
    for (std::size_t c = 0; c < 4; ++c) {
        double chi2 = 0;
        for (int pos = 1; pos <= 52; ++pos) {
            const double d = lands[c][static_cast<std::size_t>(pos)] - expected;
            chi2 += d * d / expected;
        }
        EXPECT_LT(chi2, kThreshold) << "card " << chosen[c];
    }
}
