#include "model/Table.h"

// Moves named by piles instead of pointer positions, for the replay of a log and for a solver.
// Each is made of its mouse action's own procedures (a pick-up and a drop, a right press on
// the top stock card, a right release on the empty-stock marker), so a replay cannot judge a
// move otherwise than the game did.

Outcome Table::Move(int from, int count, int to)
{
    Begin();
    if (Drag_Count > 0) {  // as a press would: a live drag goes back first
        Return_Cards();
        ClearDrag();
    }
    if (from != 2 && (from < 7 || from > 13)) {
        Refuse("no pile to take cards from");
        return Finish();
    }
    if (to < 3 || to > 13) {
        Refuse("no pile to put cards on");
        return Finish();
    }
    const int c = Pile_Count[static_cast<std::size_t>(from)];
    if (count < 1 || count > c) {
        Refuse("not so many cards in the pile");
        return Finish();
    }
    Card_Code = PileList(from)[static_cast<std::size_t>(c - count + 1)];
    Trans_Card_To_Image();
    PickUp(Pic_Index, 0, 0);
    if (Drag_Count == 0)
        return Finish();

    pending_.sounds.push_back(Sound::Drop);
    Target_Pile = static_cast<std::int16_t>(to);
    const bool accepted = to <= 6 ? DropOnFoundation() : DropOnColumn();
    if (!accepted)
        Return_Cards();
    ClearDrag();
    return Finish();
}

Outcome Table::Turn()
{
    Begin();
    if (Pile_Count[1] <= 0) {
        Refuse("the stock is empty");
        return Finish();
    }
    Card_Code = Stock_List[static_cast<std::size_t>(Pile_Count[1])];
    Trans_Card_To_Image();
    PressOn(Pic_Index, 2, 0, 0);
    return Finish();
}

Outcome Table::TurnBack()
{
    const std::size_t logged = moves_.size();
    Outcome done = ReleaseOnMarker(0, 2);
    if (moves_.size() == logged)
        done.refused = Pile_Count[1] > 0 ? "the stock is not empty" : "the waste is empty";
    return done;
}
