/*
 * Moves named by raw pile numbers and counts are played on a freshly dealt table, and each
 * impossible one must come back refused with its reason while leaving the board, the move log, the
 * drag count and the invariants as dealt. The run then ends by emptying the stock one turn at a
 * time and turning the waste back.
 */
#include "model/Table.h"

#include <gtest/gtest.h>
#include <limits>

// Moves named by pile numbers, as a replay makes them: whatever numbers they are given, a move
// outside the board is refused and changes nothing.

namespace {

// A snapshot of the pile counts, stock, waste and seventh column, compared as a whole with the
// defaulted == so one expectation catches a change to any of them.
struct Board {
    std::array<std::int16_t, 14> counts;
    std::array<std::int16_t, 25> stock;
    std::array<std::int16_t, 25> waste;
    std::array<std::int16_t, 20> column_7;

    explicit Board(const Table& t)
        : counts(t.Pile_Count), stock(t.Stock_List), waste(t.Waste_List), column_7(t.Column_List_7)
    {
    }
    bool operator==(const Board&) const = default;
};

}  // namespace

TEST(MovesTest, AMoveOutsideTheBoardIsRefusedAndChangesNothing)
{
    // The extremes of int stand for pile numbers and counts far outside the board, which must
    // still be refused with the same reason as near misses.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int from, count, to;
        std::string_view why;
    } cases[] = {
        {0, 1, 7, "no pile to take cards from"},
        {1, 1, 7, "no pile to take cards from"},
        {3, 1, 7, "no pile to take cards from"},
        {6, 1, 7, "no pile to take cards from"},
        {14, 1, 7, "no pile to take cards from"},
        {kMin, 1, 7, "no pile to take cards from"},
        {kMax, 1, 7, "no pile to take cards from"},
        {13, 1, 2, "no pile to put cards on"},
        {13, 1, 1, "no pile to put cards on"},
        {13, 1, 14, "no pile to put cards on"},
        {13, 1, kMin, "no pile to put cards on"},
        {13, 0, 7, "not so many cards in the pile"},
        {13, -1, 7, "not so many cards in the pile"},
        {13, 8, 7, "not so many cards in the pile"},
        {13, kMax, 7, "not so many cards in the pile"},
        {13, kMin, 7, "not so many cards in the pile"},
        {2, 1, 7, "not so many cards in the pile"},  // the waste is empty
        {13, 7, 8, "a face-down card"},
    };
    Table table;
    table.Deal(7);
    const Board dealt(table);
    // Every case runs on the same table, so each one also checks that the refusals before it left
    // the dealt board untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ", " << c.count << ", " << c.to);
        const Outcome done = table.Move(c.from, c.count, c.to);
        EXPECT_EQ(done.refused, c.why);
        EXPECT_TRUE(done.changed.empty());
        EXPECT_EQ(Board(table), dealt);
        EXPECT_TRUE(table.Moves().empty());
        EXPECT_EQ(table.Drag_Count, 0);
        EXPECT_EQ(table.Check_Invariants(), "");
    }

    // The stock: turned back only when empty, turned only while not.
    EXPECT_EQ(table.TurnBack().refused, "the stock is not empty");
    while (table.Pile_Count[1] > 0)
        EXPECT_TRUE(table.Turn().refused.empty());
    EXPECT_EQ(table.Turn().refused, "the stock is empty");
    // The deal leaves 24 cards in the stock (52 less the 28 in the columns), and the refused moves
    // above logged nothing, so the log holds just the 24 turns.
    EXPECT_EQ(table.Moves().size(), 24u);
    EXPECT_TRUE(table.TurnBack().refused.empty());
    // Turning back returns all 24 cards to the stock.
    EXPECT_EQ(table.Pile_Count[1], 24);
    EXPECT_EQ(table.Check_Invariants(), "");
}
