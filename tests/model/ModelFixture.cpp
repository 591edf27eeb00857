/*
 * Drives a Table as the window would: it deals from a seeded generator, lays out a chosen board,
 * and presses, carries and releases at the fixed point (150, 75) of a card.
 */
#include "ModelFixture.h"

Outcome ModelTest::Deal(std::uint32_t seed, int level)
{
    // Reseeding the generator behind next makes each seed give one deal.
    random.Randomize(seed);
    table.Level = static_cast<std::int16_t>(level);
    return table.Deal(next);
}

void ModelTest::LayOut(const Layout& layout, int level)
{
    Deal(1, level);
    ASSERT_TRUE(LayOutTable(table, layout));
    // The outcome of the deal and layout is taken off, so a test sees only its own.
    table.TakeOutcome();
    ExpectSettled();
}

int ModelTest::TopOf(int pile) const
{
    // Lists start at entry 1, so the count is the top's index; an empty pile reads entry 0.
    return table.PileList(
        pile)[static_cast<std::size_t>(table.Pile_Count[static_cast<std::size_t>(pile)])];
}

std::vector<int> ModelTest::Cards(int pile) const
{
    const auto list = table.PileList(pile);
    return {list.begin() + 1, list.begin() + 1 + table.Pile_Count[static_cast<std::size_t>(pile)]};
}

Outcome ModelTest::Press(int code, int button)
{
    return table.Press(PictureOf(code), button, 150, 75);
}

Outcome ModelTest::CarryTo(int code, float left, float top)
{
    const Place& card = Card(code);
    // The pointer moves by the gap from the card's corner to (left, top): a card at left 400
    // carried to 3700 gets x = 150 + 3300 = 3450.
    return table.Carry(PictureOf(code), 1, 150 + left - card.left, 75 + top - card.top,
                       kWindowWidth, kWindowHeight);
}

Outcome ModelTest::Release(int code, int button) { return table.Release(PictureOf(code), button); }

Outcome ModelTest::DragTo(int code, float left, float top)
{
    Press(code);
    CarryTo(code, left, top);
    return Release(code);
}

void ModelTest::ExpectSettled()
{
    EXPECT_EQ(table.Check_Invariants(), "");
    EXPECT_EQ(table.Drag_Count, 0);
}
