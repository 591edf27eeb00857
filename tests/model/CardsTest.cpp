/*
 * Tests Table's conversions between card codes and picture indices, the range Rnd_Card produces,
 * and what an empty pile reads as its top. Each test builds a fresh Table, sets its public fields
 * directly and then calls the member under test.
 */
#include "model/Table.h"

#include <cmath>
#include <gtest/gtest.h>

// Conversions between card codes and picture indices, and the values they leave alone.
TEST(CardsTest, CodesAndPictureIndicesMapBothWays)
{
    Table table;
    // The pairs follow code = suit × 100 + rank and index = (suit − 1) × 13 + rank; for example,
    // 301 gives 2 × 13 + 1 = 27.
    const std::pair<int, int> pairs[] = {{101, 1}, {113, 13}, {201, 14}, {301, 27}, {413, 52}};
    for (auto [code, index] : pairs) {
        table.Card_Code = static_cast<std::int16_t>(code);
        table.Pic_Index = 0;
        table.Trans_Card_To_Image();
        EXPECT_EQ(table.Pic_Index, index) << code;
        EXPECT_EQ(table.Card_Code, code);
        table.Card_Code = 0;
        table.Trans_Image_To_Card();
        EXPECT_EQ(table.Card_Code, code) << index;
        EXPECT_EQ(table.Pic_Index, index);
    }
    // Codes that fall outside any suit or rank, such as 114 (rank 14) or 500, leave Pic_Index at
    // 33.
    for (int code : {0, 100, 114, 500, -101}) {
        table.Card_Code = static_cast<std::int16_t>(code);
        table.Pic_Index = 33;
        table.Trans_Card_To_Image();
        EXPECT_EQ(table.Pic_Index, 33) << code;
    }
    // Indices outside 1..52 leave Card_Code at 207.
    for (int index : {0, 53, -1}) {
        table.Pic_Index = static_cast<std::int16_t>(index);
        table.Card_Code = 207;
        table.Trans_Image_To_Card();
        EXPECT_EQ(table.Card_Code, 207) << index;
    }
}

TEST(CardsTest, RndCardGivesADeckPositionEvenForTheLargestNumber)
{
    Table table;
    // Rnd_Card takes its random number from the function it is given; even the largest float below
    // 1 must land within 1..52.
    for (float r : {0.0f, 0.5f, std::nextafter(1.0f, 0.0f)}) {
        table.Rnd_Card([r] { return r; });
        EXPECT_GE(table.Card_Code, 1) << r;
        EXPECT_LE(table.Card_Code, 52) << r;
    }
    table.Rnd_Card([] { return std::nextafter(1.0f, 0.0f); });
    EXPECT_EQ(table.Card_Code, 52);
}

TEST(CardsTest, AnEmptyFoundationReadsZeroAsItsTop)
{
    Table table;
    for (int f = 3; f <= 6; ++f)
        EXPECT_EQ(table.PileList(
                      f)[static_cast<std::size_t>(table.Pile_Count[static_cast<std::size_t>(f)])],
                  0);
    EXPECT_TRUE(table.PileList(0).empty());
    EXPECT_TRUE(table.PileList(14).empty());
}
