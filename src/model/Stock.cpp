/*
 * Turns stock cards onto the waste and the emptied waste back into the stock, moving the pictures
 * and logging one entry per change. TurnStock answers only the top stock card's picture and turns
 * up to Level cards. ReleaseOnMarker first returns any carried cards, then turns the waste back
 * only on a right release on marker 0 with an empty stock and a non-empty waste.
 */
#include "model/Table.h"

void Table::TurnStock(int pic)
{
    // Only the top stock card answers the right button.
    Card_Code = Pile_Count[1] > 0 ? Stock_List[static_cast<std::size_t>(Pile_Count[1])] : 0;
    Pic_Index = 0;
    Trans_Card_To_Image();
    if (Pic_Index != pic)
        return;

    pending_.sounds.push_back(Sound::Turn);
    // Level 3 with two cards left turns both and logs count 2.
    const int turns = Level;
    int turned = 0;
    for (int turn = 1; turn <= turns; ++turn) {
        if (Pile_Count[1] <= 0)
            continue;
        ++turned;
        ++Pile_Count[2];
        Waste_List[static_cast<std::size_t>(Pile_Count[2])] =
            Stock_List[static_cast<std::size_t>(Pile_Count[1])];
        Stock_List[static_cast<std::size_t>(Pile_Count[1])] = 0;
        --Pile_Count[1];
        // The stock slot steps back one fan step per card taken, following its shrinking fan.
        Slot_X[1] = static_cast<std::int16_t>(Slot_X[1] - kFanStep);

        Card_Code = Waste_List[static_cast<std::size_t>(Pile_Count[2])];
        Trans_Card_To_Image();
        MoveCard(Pic_Index, Slot_X[2], Slot_Y[2]);
        TurnCard(Pic_Index, true);
        ShowCard(Pic_Index, true);
        EnableCard(Pic_Index, true);
        pending_.repaint = true;
        CardToFront(Pic_Index);

        // The emptied stock enables its marker, so a right release there can turn the waste back.
        if (Pile_Count[1] <= 0) {
            EnableMarker(0, true);
            break;
        }
        // The new top stock card is enabled so it answers the next press.
        Card_Code = Stock_List[static_cast<std::size_t>(Pile_Count[1])];
        Trans_Card_To_Image();
        EnableCard(Pic_Index, true);
    }
    // A press that turned nothing logs nothing.
    if (turned > 0)
        Log(MoveEntry::Kind::Turn, 0, turned, 0);
}

Outcome Table::ReleaseOnMarker(int marker, int button)
{
    Begin();
    // A drag whose release never arrived goes back before its record is cleared.
    Return_Cards();
    ClearDrag();
    if (button == 2 && marker == 0 && Pile_Count[1] <= 0 && Pile_Count[2] > 0)
        TurnWasteBack();
    return Finish();
}

void Table::TurnWasteBack()
{
    pending_.sounds.push_back(Sound::Shuffle);
    Stock_List.fill(0);
    Pile_Count[1] = Pile_Count[2];
    // With waste entries 1..3 holding X, Y, Z, the stock's entries 1..3 become Z, Y, X, putting X
    // on top.
    const int n = Pile_Count[1];
    // One step left of the slot's base, because the loop adds a step before placing each card, so
    // card 1 lands on kSlotX[1].
    Slot_X[1] = static_cast<std::int16_t>(kSlotX[1] - kFanStep);
    // The waste turned over: the card turned first is the stock's top again.
    for (int i = 1; i <= n; ++i)
        Stock_List[static_cast<std::size_t>(i)] = Waste_List[static_cast<std::size_t>(n - i + 1)];
    EnableMarker(0, false);
    // Each card goes face down and disabled, one step further right, and to the front in turn, so
    // the top card lies frontmost.
    for (int i = 1; i <= n; ++i) {
        Card_Code = Stock_List[static_cast<std::size_t>(i)];
        Trans_Card_To_Image();
        TurnCard(Pic_Index, false);
        Slot_X[1] = static_cast<std::int16_t>(Slot_X[1] + kFanStep);
        MoveCard(Pic_Index, Slot_X[1], Slot_Y[1]);
        EnableCard(Pic_Index, false);
        CardToFront(Pic_Index);
    }
    // Pic_Index now holds the stock's top card, the only one enabled; n is at least 1 because the
    // only caller shown requires a non-empty waste.
    EnableCard(Pic_Index, true);
    Waste_List.fill(0);
    Pile_Count[2] = 0;
    Log(MoveEntry::Kind::Back, 0, 0, 0);
}
