#pragma once

#include <array>
#include <cstdint>

// Where everything lies on the board, in twips (15 to the pixel) from the top-left corner
// of the client area.

inline constexpr int kBoardWidth = 11970;  // 798 px
inline constexpr int kBoardHeight = 8280;  // 552 px
inline constexpr int kCardWidth = 1260;    // 84 px
inline constexpr int kCardHeight = 1680;   // 112 px

// The slot of each pile 1..13: stock, waste, four foundations, seven columns.
inline constexpr std::array<std::int16_t, 14> kSlotX{0,   400,  2800, 5350, 7000, 8650, 10300,
                                                     400, 2050, 3700, 5350, 7000, 8650, 10300};
inline constexpr int kTopRowY = 400;        // stock, waste and foundations
inline constexpr int kColumnY = 2500;       // a column's slot before its first dealt card
inline constexpr int kEmptyColumnY = 2530;  // where a King moved into an emptied column stands
inline constexpr int kColumnSpacing = 1650;

inline constexpr int kFanStep = 30;      // the stock fan, and the dealt cards of a column
inline constexpr int kRunStep = 300;     // cards moved onto a column, and a carried run
inline constexpr int kOffBoard = 15000;  // Left of a card cleared from the board

// A drop hits a pile when the card's corner lies within these reaches of its slot.
inline constexpr int kHitReach = 500;  // left, right and above
inline constexpr int kFoundationHitBelow = 1000;
inline constexpr int kColumnHitBelow = 5000;

// A carried card stops this far from the window's outer right and bottom edges.
inline constexpr int kRightMargin = 100;
inline constexpr double kBottomMargin = 1.44;  // card heights

// The victory picture covers the board from (0, 0).
inline constexpr int kVictoryWidth = 12015;
inline constexpr int kVictoryHeight = 8295;
