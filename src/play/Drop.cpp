/*
 * Finishes a card drag when the button is released. The grabbed card's top-left corner picks a
 * target pile, foundation or column rules decide whether the run lands, and a refused run goes
 * back through Return_Cards. Find_Target_Pile leaves its answer in Target_Pile for the Drop_
 * methods, which read the 1-based Drag_Codes and Drag_Pics. Card codes are suit * 100 + rank.
 */
#include "board/Form1.h"

void Form1::PicCard_MouseUp(int index, int button, int, float, float)
{
    if (Timer2.Enabled() || Drag_Source == 0 || button != 1 || Drag_Count == 0)
        return;

    Play_Sound(Game_File(QStringLiteral("/gamedata/sound/click_B1.wav")));

    // The grabbed card's top-left corner decides where it lands, not the pointer.
    const PictureBox& card = PicCard(index);
    Find_Target_Pile(card.Left(), card.Top());

    bool accepted = false;
    // Piles 3..6 are foundations and 7..13 are columns; 0 means nothing was hit, and the run is
    // refused.
    if (Target_Pile >= 3 && Target_Pile <= 6)
        accepted = Drop_On_Foundation();
    else if (Target_Pile >= 7 && Target_Pile <= 13)
        accepted = Drop_On_Column();
    if (!accepted)
        Return_Cards();
    Clear_Drag();
}

void Form1::Find_Target_Pile(float left, float top)
{
    Target_Pile = 0;
    // The last hit wins, so where boxes overlap the higher pile number is chosen. A box reaches
    // 500 either side of the slot, and from 500 above it down to 1000 below for a foundation or
    // 5000 below for a column. A card 3000 below column 7's slot still hits it.
    for (int p = 3; p <= 13; ++p) {
        const int below = p <= 6 ? 1000 : 5000;
        if (static_cast<float>(Slot_X[p] - 500) <= left &&
            left <= static_cast<float>(Slot_X[p] + 500) &&
            static_cast<float>(Slot_Y[p] - 500) <= top &&
            top <= static_cast<float>(Slot_Y[p] + below))
            Target_Pile = static_cast<std::int16_t>(p);
    }
}

namespace {

int SuitOf(int code) { return code / 100; }

bool IsBlack(int suit) { return suit == 1 || suit == 2; }

}  // namespace

bool Form1::Drop_On_Column()
{
    const int p = Target_Pile;
    const int k = p - 6;
    auto list = Pile_List(p);
    const int c = Pile_Count[p];
    const int n = Drag_Count;
    const int g = Drag_Codes[1];
    if (c + n >= static_cast<int>(list.size()))
        return false;  // no room: the list is never written past its end

    if (c > 0) {
        const int t = list[static_cast<std::size_t>(c)];
        Move_Suit = static_cast<std::int16_t>(SuitOf(g));
        Move_Rank = static_cast<std::int16_t>(g - 100 * Move_Suit);
        Top_Suit = static_cast<std::int16_t>(SuitOf(t));
        Top_Rank = static_cast<std::int16_t>(t - 100 * Top_Suit);
        // Colours must differ and the run must start one rank below the top card: 312 on 113
        // passes, since suit 3 is not black and 13 - 12 = 1.
        if (IsBlack(Move_Suit) == IsBlack(Top_Suit))
            return false;
        if (Top_Rank - Move_Rank != 1)
            return false;

        Card_Code = static_cast<std::int16_t>(t);
        Trans_Card_To_Image();
        const float base = PicCard(Pic_Index).Top();
        for (int i = 1; i <= n; ++i) {
            list[static_cast<std::size_t>(c + i)] = Drag_Codes[static_cast<std::size_t>(i)];
            PictureBox& card = PicCard(Drag_Pics[static_cast<std::size_t>(i)]);
            card.Move(Slot_X[p], base + 300.0f * static_cast<float>(i));
            card.ZOrder();
        }
        Pile_Count[p] = static_cast<std::int16_t>(c + n);
        Card_Over();
        return true;
    }

    if (g % 100 != 13)
        return false;  // only a King fills an empty column
    // An emptied column returns to its home slot: pile 9 (k = 3) gets x = 400 + 1650 * 2 = 3700.
    Slot_X[p] = static_cast<std::int16_t>(400 + 1650 * (k - 1));
    Slot_Y[p] = 2530;
    for (int i = 1; i <= n; ++i) {
        list[static_cast<std::size_t>(i)] = Drag_Codes[static_cast<std::size_t>(i)];
        PictureBox& card = PicCard(Drag_Pics[static_cast<std::size_t>(i)]);
        card.Move(Slot_X[p], static_cast<float>(Slot_Y[p] + 300 * (i - 1)));
        card.ZOrder();
    }
    Pile_Count[p] = static_cast<std::int16_t>(n);
    Card_Over();
    return true;
}

bool Form1::Drop_On_Foundation()
{
    const int f = Target_Pile;
    auto list = Pile_List(f);
    const int c = Pile_Count[f];
    const int x = Drag_Codes[1];
    if (Drag_Count != 1)
        return false;  // runs never go onto a foundation

    // An empty foundation f takes only (f - 2) * 100 + 1, so pile 3 takes 101. Otherwise the code
    // must be one above the top card, as 205 on 204.
    const bool fits = c == 0 ? x == (f - 2) * 100 + 1 : x - list[static_cast<std::size_t>(c)] == 1;
    if (!fits)
        return false;

    Pile_Count[f] = static_cast<std::int16_t>(c + 1);
    list[static_cast<std::size_t>(c + 1)] = static_cast<std::int16_t>(x);
    PictureBox& card = PicCard(Drag_Pics[1]);
    card.Move(Slot_X[f], Slot_Y[f]);
    card.ZOrder();
    card.SetEnabled(false);  // a foundation card never moves again
    Card_Over();
    // Check runs only when the card joined a started foundation, never after its first card.
    if (c > 0)
        Check();
    return true;
}
