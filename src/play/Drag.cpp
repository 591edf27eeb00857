/*
 * Form1's card dragging. MouseDown picks up the waste's top card, or a run from one of columns 7
 * to 13, into the Drag_ arrays, and MouseMove moves the grabbed card with its followers below it.
 * Return_Cards puts the cards back at their saved places, and Card_Over removes them from their
 * source pile and turns up the card beneath. All of this shares Drag_*, Grab_*, Card_Code and
 * Pic_Index with the rest of Form1.
 */
#include "board/Form1.h"
#include "model/Convert.h"

void Form1::PicCard_MouseDown(int index, int button, int, float x, float y)
{
    if (Timer2.Enabled())
        return;
    // While a drag is live every press goes to the grabbed card. A left press, or a press
    // on any other card, means the drag's release never arrived (the pointer grab was
    // lost): its cards go back first, so none is left hanging away from its pile.
    if (Drag_Count > 0 && (button == 1 || index != Drag_Pics[1])) {
        Return_Cards();
        Clear_Drag();
    }
    // Button 2 passes the pressed card to Turn_Stock and never starts a drag.
    if (button == 2) {
        Turn_Stock(index);
        return;
    }
    if (button != 1)
        return;

    // Drag_Source stays 0 unless a pickup succeeds, and MouseMove checks it before moving
    // anything.
    Drag_Source = 0;
    PictureBox& card = PicCard(index);
    const float left = card.Left();
    const float top = card.Top();
    // A card lying exactly on slot 1 or on slots 3 to 6 cannot be picked up. Positions are
    // compared as exact floats.
    if (left == Slot_X[1] && top == Slot_Y[1])
        return;
    for (int p = 3; p <= 6; ++p)
        if (left == Slot_X[p] && top == Slot_Y[p])
            return;

    // Grab_Left and Grab_Top remember where the pressed card started, for Return_Cards. Grab_X and
    // Grab_Y are the pointer's offset inside the card.
    Grab_Left = CInt(left);
    Grab_Top = CInt(top);
    Grab_X = CInt(x);
    Grab_Y = CInt(y);

    Pic_Index = static_cast<std::int16_t>(index);
    Trans_Image_To_Card();

    if (left == Slot_X[2]) {
        Drag_Count = 1;
        Drag_Source = 2;
        card.ZOrder();
        Drag_Pics[1] = static_cast<std::int16_t>(index);
        Drag_Codes[1] = Card_Code;
        Drag_Left[1] = left;
        Drag_Top[1] = top;
        return;
    }

    int pile = 0;
    for (int p = 7; p <= 13 && pile == 0; ++p)
        if (left == Slot_X[p])
            pile = p;
    if (pile == 0)
        return;

    const std::int16_t grabbed = Card_Code;
    auto list = Pile_List(pile);
    int pos = 0;
    for (int i = 1; i <= Pile_Count[pile] && pos == 0; ++i)
        if (list[static_cast<std::size_t>(i)] == grabbed)
            pos = i;
    // n counts from the grabbed card to the column's end. Grabbing position 3 of 5 picks up 3
    // cards, and position 5 picks up only the top one.
    const int n = Pile_Count[pile] - pos + 1;
    if (pos == 0 || n > Drag_Capacity)
        return;  // not a card of that column: nothing is picked up

    Drag_Source = static_cast<std::int16_t>(pile);
    Grab_Pos = static_cast<std::int16_t>(pos);
    Drag_Count = static_cast<std::int16_t>(n);
    // Trans_Card_To_Image maps each code back to its picture, so every card's own starting place
    // is recorded for Return_Cards.
    for (int k = 1; k <= n; ++k) {
        Card_Code = list[static_cast<std::size_t>(pos + k - 1)];
        Trans_Card_To_Image();
        Drag_Codes[static_cast<std::size_t>(k)] = Card_Code;
        Drag_Pics[static_cast<std::size_t>(k)] = Pic_Index;
        Drag_Left[static_cast<std::size_t>(k)] = PicCard(Pic_Index).Left();
        Drag_Top[static_cast<std::size_t>(k)] = PicCard(Pic_Index).Top();
    }
    card.ZOrder();
}

void Form1::PicCard_MouseMove(int index, int button, int, float x, float y)
{
    if (Timer2.Enabled() || Drag_Source == 0 || button != 1 || Drag_Count == 0)
        return;

    PictureBox& card = PicCard(index);
    float left = card.Left() + x - static_cast<float>(Grab_X);
    float top = card.Top() + y - static_cast<float>(Grab_Y);

    // Margins are measured against the outer window size.
    const float right_edge = static_cast<float>(Width() - card.Width() - 100);
    const float bottom_edge = static_cast<float>(Height() - card.Height() * 1.44);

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
    card.Move(left, top);

    // Followers stack 300 twips apart below the grabbed card and are raised in order, so the last
    // card of the run is drawn on top.
    for (int k = 2; k <= Drag_Count; ++k) {
        PictureBox& follower = PicCard(Drag_Pics[static_cast<std::size_t>(k)]);
        follower.Move(left, top + 300.0f * static_cast<float>(k - 1));
        follower.ZOrder();
    }
    repaint();
}

void Form1::Return_Cards()
{
    const int n = Drag_Count;
    if (n <= 0)
        return;
    // One card goes back to its grab position alone. A run's cards each go back to their recorded
    // place and order, and then the drag is cleared.
    PicCard(Drag_Pics[1]).Move(Grab_Left, Grab_Top);
    if (n == 1)
        return;
    for (int k = 1; k <= n; ++k) {
        PictureBox& card = PicCard(Drag_Pics[static_cast<std::size_t>(k)]);
        card.Move(Drag_Left[static_cast<std::size_t>(k)], Drag_Top[static_cast<std::size_t>(k)]);
        card.ZOrder();
        card.Refresh();
    }
    Clear_Drag();
}

void Form1::Clear_Drag()
{
    Drag_Count = 0;
    Drag_Pics.fill(0);
}

void Form1::Card_Over()
{
    const int n = Drag_Count;
    const int s = Drag_Source;
    // For a single waste card, its slot is zeroed, the waste shrinks by one, and the new top card,
    // if there is one, is made clickable.
    if (s == 2 && n == 1) {
        Waste_List[static_cast<std::size_t>(Pile_Count[2])] = 0;
        --Pile_Count[2];
        if (Pile_Count[2] > 0) {
            Card_Code = Waste_List[static_cast<std::size_t>(Pile_Count[2])];
            Trans_Card_To_Image();
            PicCard(Pic_Index).SetEnabled(true);
        }
        return;
    }
    // Only columns 7 to 13 with at least one dragged card are handled here.
    if (s < 7 || s > 13 || n < 1)
        return;

    auto list = Pile_List(s);
    // The last n entries are zeroed from the top down. A count of 6 with n = 2 clears entries 6
    // and 5 and leaves 4 cards.
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(Pile_Count[s] - i)] = 0;
    Pile_Count[s] = static_cast<std::int16_t>(Pile_Count[s] - n);
    if (Pile_Count[s] <= 0)
        return;

    // The column's new top card turns face up.
    Card_Code = list[static_cast<std::size_t>(Pile_Count[s])];
    Trans_Card_To_Image();
    PictureBox& top = PicCard(Pic_Index);
    top.SetPicture(ImgCards(Pic_Index).Picture());
    top.SetVisible(true);
    top.SetEnabled(true);
    top.ZOrder();
    top.Refresh();
}
