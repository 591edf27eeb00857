#include "model/Convert.h"
#include "model/Table.h"

Outcome Table::Press(int pic, int button, float x, float y)
{
    Begin();
    PressOn(pic, button, x, y);
    return Finish();
}

void Table::PressOn(int pic, int button, float x, float y)
{
    if (pic < 1 || pic > 52)
        return;
    // While a drag is live every press goes to the grabbed card. A left press, or a press
    // on any other card, means the drag's release never arrived (the pointer grab was
    // lost): its cards go back first, so none is left hanging away from its pile.
    if (Drag_Count > 0 && (button == 1 || pic != Drag_Pics[1])) {
        Return_Cards();
        ClearDrag();
    }
    if (button == 2)
        TurnStock(pic);
    else if (button == 1)
        PickUp(pic, x, y);
}

void Table::PickUp(int pic, float x, float y)
{
    Drag_Source = 0;
    // The card's pile comes from the card lists, never from where its picture stands.
    const auto [pile, pos] = Locate(pic);
    if (pile == 0)
        return;
    if (pile == 1 || (pile >= 3 && pile <= 6)) {
        Refuse("stock and foundation cards are not picked up");
        return;
    }
    const float left = CardPlace(pic).left;
    const float top = CardPlace(pic).top;
    Grab_Left = CInt(left);
    Grab_Top = CInt(top);
    Grab_X = CInt(x);
    Grab_Y = CInt(y);

    Pic_Index = static_cast<std::int16_t>(pic);
    Trans_Image_To_Card();

    if (pile == 2) {
        if (pos != Pile_Count[2]) {
            Refuse("only the top waste card is picked up");
            return;
        }
        Drag_Count = 1;
        Drag_Source = 2;
        CardToFront(pic);
        Drag_Pics[1] = static_cast<std::int16_t>(pic);
        Drag_Codes[1] = Card_Code;
        Drag_Left[1] = left;
        Drag_Top[1] = top;
        return;
    }

    // A face-down card never answers, whatever reaches it.
    if (!CardPlace(pic).face_up) {
        Refuse("a face-down card");
        return;
    }
    auto list = PileList(pile);
    const int n = Pile_Count[static_cast<std::size_t>(pile)] - pos + 1;
    if (n > kDragCapacity)
        return;

    Drag_Source = static_cast<std::int16_t>(pile);
    Grab_Pos = static_cast<std::int16_t>(pos);
    Drag_Count = static_cast<std::int16_t>(n);
    for (int k = 1; k <= n; ++k) {
        Card_Code = list[static_cast<std::size_t>(pos + k - 1)];
        Trans_Card_To_Image();
        const auto at = static_cast<std::size_t>(k);
        Drag_Codes[at] = Card_Code;
        Drag_Pics[at] = Pic_Index;
        Drag_Left[at] = CardPlace(Pic_Index).left;
        Drag_Top[at] = CardPlace(Pic_Index).top;
    }
    CardToFront(pic);
}

Outcome Table::Carry(int pic, int buttons, float x, float y, int window_width, int window_height)
{
    Begin();
    if (pic < 1 || pic > 52 || Drag_Source == 0 || buttons != 1 || Drag_Count == 0)
        return Finish();

    float left = CardPlace(pic).left + x - static_cast<float>(Grab_X);
    float top = CardPlace(pic).top + y - static_cast<float>(Grab_Y);

    // Margins are measured against the outer window size.
    const auto right_edge = static_cast<float>(window_width - kCardWidth - kRightMargin);
    const auto bottom_edge = static_cast<float>(window_height - kCardHeight * kBottomMargin);

    // Re-anchor the grip at the edges, so the card follows at once when the pointer returns.
    if (!(left > 0))
        Grab_X = CInt(x);
    if (!(right_edge > left))
        Grab_X = CInt(x);
    if (!(top > 0))
        Grab_Y = CInt(y);
    if (!(bottom_edge > top))
        Grab_Y = CInt(y);

    if (!(left > 0))
        left = 0;
    if (!(right_edge > left))
        left = right_edge;
    if (!(top > 0))
        top = 0;
    if (!(bottom_edge > top))
        top = bottom_edge;
    MoveCard(pic, left, top);

    for (int k = 2; k <= Drag_Count; ++k) {
        const int follower = Drag_Pics[static_cast<std::size_t>(k)];
        MoveCard(follower, left, top + static_cast<float>(kRunStep) * static_cast<float>(k - 1));
        CardToFront(follower);
    }
    pending_.repaint = true;
    return Finish();
}

void Table::Return_Cards()
{
    const int n = Drag_Count;
    if (n <= 0)
        return;
    MoveCard(Drag_Pics[1], Grab_Left, Grab_Top);
    if (n == 1)
        return;
    for (int k = 1; k <= n; ++k) {
        const auto at = static_cast<std::size_t>(k);
        MoveCard(Drag_Pics[at], Drag_Left[at], Drag_Top[at]);
        CardToFront(Drag_Pics[at]);
    }
    pending_.repaint = true;
    ClearDrag();
}

void Table::ClearDrag()
{
    Drag_Count = 0;
    Drag_Pics.fill(0);
}

void Table::Card_Over()
{
    const int n = Drag_Count;
    const int s = Drag_Source;
    if (s == 2 && n == 1) {
        Waste_List[static_cast<std::size_t>(Pile_Count[2])] = 0;
        --Pile_Count[2];
        if (Pile_Count[2] > 0) {
            Card_Code = Waste_List[static_cast<std::size_t>(Pile_Count[2])];
            Trans_Card_To_Image();
            EnableCard(Pic_Index, true);
        }
        return;
    }
    if (s < 7 || s > 13 || n < 1)
        return;

    const auto pile = static_cast<std::size_t>(s);
    auto list = PileList(s);
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(Pile_Count[pile] - i)] = 0;
    Pile_Count[pile] = static_cast<std::int16_t>(Pile_Count[pile] - n);
    if (Pile_Count[pile] <= 0)
        return;

    // The column's new top card turns face up.
    Card_Code = list[static_cast<std::size_t>(Pile_Count[pile])];
    Trans_Card_To_Image();
    TurnCard(Pic_Index, true);
    ShowCard(Pic_Index, true);
    EnableCard(Pic_Index, true);
    CardToFront(Pic_Index);
    pending_.repaint = true;
}
