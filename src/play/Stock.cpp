/*
 * Moves cards from the stock (pile 1) to the waste (pile 2) and, once the stock is empty, turns
 * the waste back over. Stock cards are fanned 30 apart and Slot_X[1] tracks the top one, so a
 * press counts only at that position and on that card. PicInterface(0) is enabled while the stock
 * is empty, and its right-button release rebuilds the stock.
 */
#include "board/Form1.h"

void Form1::Turn_Stock(int index)
{
    PictureBox& pressed = PicCard(index);
    if (pressed.Left() != Slot_X[1] || pressed.Top() != Slot_Y[1])
        return;  // only the top stock card answers the right button
    // A card carried onto the stock's top position is not the stock's card.
    Card_Code = Pile_Count[1] > 0 ? Stock_List[static_cast<std::size_t>(Pile_Count[1])] : 0;
    Pic_Index = 0;
    Trans_Card_To_Image();
    if (Pic_Index != index)
        return;

    Play_Sound(Game_File(QStringLiteral("/gamedata/sound/click_B2.wav")));

    // Main.Level cards turn per press; turns past an empty stock do nothing.
    const int turns = Main.Level;
    for (int turn = 1; turn <= turns; ++turn) {
        if (Pile_Count[1] <= 0)
            continue;
        ++Pile_Count[2];
        Waste_List[static_cast<std::size_t>(Pile_Count[2])] =
            Stock_List[static_cast<std::size_t>(Pile_Count[1])];
        Stock_List[static_cast<std::size_t>(Pile_Count[1])] = 0;
        --Pile_Count[1];
        // Keeps Slot_X[1] on the new top card, which lay 30 further left.
        Slot_X[1] -= 30;

        Card_Code = Waste_List[static_cast<std::size_t>(Pile_Count[2])];
        Trans_Card_To_Image();
        PictureBox& card = PicCard(Pic_Index);
        card.Move(Slot_X[2], Slot_Y[2]);
        card.SetPicture(ImgCards(Pic_Index).Picture());
        card.SetVisible(true);
        card.SetEnabled(true);
        card.Refresh();
        card.ZOrder();

        if (Pile_Count[1] <= 0) {
            PicInterface(0).SetEnabled(true);
            return;
        }
        Card_Code = Stock_List[static_cast<std::size_t>(Pile_Count[1])];
        Trans_Card_To_Image();
        PicCard(Pic_Index).SetEnabled(true);
    }
}

void Form1::PicInterface_MouseUp(int index, int button, int, float, float)
{
    if (Timer2.Enabled())
        return;
    // A drag whose release never arrived goes back before its record is cleared.
    Return_Cards();
    Clear_Drag();
    if (button != 2 || index != 0 || Pile_Count[1] > 0 || Pile_Count[2] <= 0)
        return;

    Play_Sound(Game_File(QStringLiteral("/gamedata/sound/cards.wav")));

    Stock_List.fill(0);
    Pile_Count[1] = Pile_Count[2];
    const int n = Pile_Count[1];
    Slot_X[1] = 370;
    // The waste turned over: the card turned first is the stock's top again.
    for (int i = 1; i <= n; ++i)
        Stock_List[static_cast<std::size_t>(i)] = Waste_List[static_cast<std::size_t>(n - i + 1)];
    PicInterface(0).SetEnabled(false);
    for (int i = 1; i <= n; ++i) {
        Card_Code = Stock_List[static_cast<std::size_t>(i)];
        Trans_Card_To_Image();
        PictureBox& card = PicCard(Pic_Index);
        card.SetPicture(ImgCards(0).Picture());
        Slot_X[1] += 30;
        card.Move(Slot_X[1], Slot_Y[1]);
        card.SetEnabled(false);
        card.ZOrder();
    }
    // Only the last card placed, the top one, answers presses.
    PicCard(Pic_Index).SetEnabled(true);
    Waste_List.fill(0);
    Pile_Count[2] = 0;
}
