#pragma once

#include "TableLayout.h"
#include "model/Table.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

// A table on its own, dealt from the game's generator with a known seed, and driven the
// way the window drives it: presses, pointer moves and releases in twips.
class ModelTest : public ::testing::Test {
protected:
    // The outer size of the game window in twips (frame and menu bar included).
    static constexpr int kWindowWidth = 12090;
    static constexpr int kWindowHeight = 9000;

    Outcome Deal(std::uint32_t seed, int level = 1);
    void LayOut(const Layout& layout, int level = 1);

    const Place& Card(int code) const { return table.CardPlace(PictureOf(code)); }
    int TopOf(int pile) const;
    std::vector<int> Cards(int pile) const;  // bottom first

    // A press at the point (150, 75) of a card, as at 10, 5 pixels.
    Outcome Press(int code, int button = 1);
    // Carries the pressed card so that its corner reaches (left, top).
    Outcome CarryTo(int code, float left, float top);
    Outcome Release(int code, int button = 1);
    // Press, carry and release: the drop of a card (with what lies on it) at (left, top).
    Outcome DragTo(int code, float left, float top);

    // The cards each in one list, where their piles say, nothing picked up.
    void ExpectSettled();

    Table table;
    Random random{12345};
    NextRandom next = [this] { return random.Rnd(); };
};
