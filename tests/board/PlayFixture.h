#pragma once

#include "TableLayout.h"
#include "support/GameFixture.h"
#include "support/WindowMouse.h"

#include <optional>

// The game window driven by real window-level mouse events, on a dealt or hand-laid board.
class PlayFixture : public GameFixture {
protected:
    void StartPlay(std::uint32_t seed = 7, int level = 1);
    void LayOut(const Layout& layout, int level = 1);

    // A point of a card's visible strip (its top-left corner area), in window pixels.
    QPoint Spot(int code, QPoint local = {10, 5});
    QPoint SpotOf(const QWidget& box, QPoint local = {10, 5});

    // Right-button click on a picture box (press and release there).
    void RightClick(const QWidget& box);
    // Left-button press on a card, pointer moves in steps, release: the grabbed card's
    // top-left corner ends as near (left, top) twips as whole pixels allow.
    void DragTo(int code, float left, float top);
    // Press on a card and move it so its corner nears (left, top); the button stays down.
    QPoint PickAndCarry(int code, float left, float top);

    // The table's own rule holds (checked after every event the helpers above send).
    void ExpectTableHolds();

    // The top card code of a pile, 0 when empty.
    int TopOf(int pile);
    // The 52 cards each in one list, pictures where their piles say, each pile's top card
    // (and each face-up column card's visible strip) frontmost, nothing picked up, and the
    // table's own rule holding.
    void ExpectBoardSettled();

    std::optional<WindowMouse> mouse;
};
