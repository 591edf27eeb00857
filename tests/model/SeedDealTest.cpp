#include "model/SeedRandom.h"
#include "model/Table.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// A deal made from a seed: the same in the game, on the records server and in the tests.

TEST(SeedRandomTest, GivesTheReferenceSplitMix64Numbers)
{
    SeedRandom bits(0);
    EXPECT_EQ(bits.Next64(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(bits.Next64(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(bits.Next64(), 0x06C45D188009454FULL);

    // The float is the top 24 bits of the same numbers.
    SeedRandom numbers(0);
    EXPECT_EQ(numbers(), static_cast<float>(0xE220A8397B1DCDAFULL >> 40) / 16777216.0f);
    SeedRandom wide(~0ULL);
    for (int i = 0; i < 10000; ++i) {
        const float r = wide();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(SeedDealTest, AKnownSeedGivesAKnownDeal)
{
    Table table;
    table.Deal(20261213);
    // Bottom of the stock first; a change here changes every deal a ticket names.
    const std::vector<int> stock(table.Stock_List.begin() + 1, table.Stock_List.begin() + 9);
    EXPECT_EQ(stock, (std::vector<int>{408, 306, 104, 102, 110, 412, 203, 307}));
    EXPECT_EQ(table.Column_List_7[7], 108);
    EXPECT_EQ(table.Check_Invariants(), "");
}

TEST(SeedDealTest, ASeedDealsAsTheGeneratorItNamesWould)
{
    for (std::uint64_t seed : {0ULL, 1ULL, 0xFFFFFFFFFFFFFFFFULL, 0x123456789ABCDEF0ULL}) {
        SCOPED_TRACE(seed);
        Table from_seed;
        from_seed.Deal(seed);
        Table from_generator;
        SeedRandom random(seed);
        from_generator.Deal([&random] { return random(); });
        EXPECT_EQ(from_seed.Deck_List, from_generator.Deck_List);
        EXPECT_EQ(from_seed.Stock_List, from_generator.Stock_List);
        EXPECT_EQ(from_seed.Column_List_7, from_generator.Column_List_7);

        Table again;
        again.Deal(seed + 1);
        EXPECT_NE(again.Deck_List, from_seed.Deck_List);
    }
}

// The deal ends and deals every card once whatever the generator returns.
TEST(SeedDealTest, AnyGeneratorGivesAWholeDeck)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        NextRandom next;
    } cases[] = {
        {"always 0", [] { return 0.0f; }},
        {"always 1", [] { return 1.0f; }},
        {"always one half", [] { return 0.5f; }},
        {"the largest below 1", [] { return std::nextafter(1.0f, 0.0f); }},
        {"not a number", [nan] { return nan; }},
        {"negative", [] { return -3.0f; }},
        {"infinite", [inf] { return inf; }},
        {"minus infinity", [inf] { return -inf; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table;
        table.Deal(c.next);
        EXPECT_EQ(table.Check_Invariants(), "");
        std::vector<int> deck(table.Deck_List.begin() + 1, table.Deck_List.end());
        std::sort(deck.begin(), deck.end());
        EXPECT_EQ(std::adjacent_find(deck.begin(), deck.end()), deck.end());
        EXPECT_EQ(deck.front(), 101);
        EXPECT_EQ(deck.back(), 413);
    }
}
