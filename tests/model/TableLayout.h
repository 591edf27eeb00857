#pragma once

#include "model/CardCode.h"

#include <array>
#include <vector>

class Table;

// A board laid out by hand, the way the game itself would have left it: face-down column
// cards 30 twips apart, face-up ones 300 apart, the stock fanned, the waste and the
// foundations stacked on their slots. Cards named nowhere fill the face-down places first
// and then the stock; what the stock has no room for lies face down under the non-empty
// columns, from column 7 on.
struct Layout {
    struct Column {
        int down = 0;         // face-down cards under the face-up ones (the top is up)
        std::vector<int> up;  // face-up cards, bottom first
    };
    std::array<Column, 7> columns{};
    std::vector<int> waste;            // bottom first
    std::array<int, 4> foundations{};  // cards home per suit, from the Ace up
    std::vector<int> stock;            // bottom first; when empty, the leftovers go here
    bool stock_from_leftovers = true;
};

// Writes the layout into the table's state and card places; false when the layout does not
// place each of the 52 cards exactly once within the piles' room.
bool LayOutTable(Table& table, const Layout& layout);

// All but nine cards home (spades and clubs to 10, diamonds to J, hearts to Q); the Q♦ lies
// on the waste, the last card not in plain view. Put on the K♠ of column 3 it decides the game.
Layout AlmostDecidedLayout();
