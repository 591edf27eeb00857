#include "board/Form1.h"
#include "board/NamePrompt.h"
#include "platform/Dialogs.h"

#include <limits>

void Form1::New_Game()
{
    // 1. Clear the cards.
    for (int i = 1; i <= 52; ++i) {
        PictureBox& card = PicCard(i);
        card.SetPicture(ImgCards(0).Picture());
        card.SetVisible(false);
        card.SetLeft(15000);
    }

    // 2. Shuffle: each card lands on a position drawn uniformly from the free ones.
    Deck_List.fill(0);
    Rnd_Card();
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            while (Deck_List[static_cast<std::size_t>(Card_Code)] != 0)
                Rnd_Card();
            Deck_List[static_cast<std::size_t>(Card_Code)] =
                static_cast<std::int16_t>(suit * 100 + rank);
        }
    }

    // 3. Clear the lists.
    Stock_List.fill(0);
    Waste_List.fill(0);
    for (auto* found : {&Found_List_1, &Found_List_2, &Found_List_3, &Found_List_4})
        std::fill(found->begin() + 1, found->end(), std::int16_t{0});
    for (int p = 7; p <= 13; ++p) {
        auto list = Pile_List(p);
        std::fill(list.begin(), list.end(), std::int16_t{0});
    }

    // 4. The per-pile tables.
    static constexpr std::array<std::int16_t, 14> counts{0, 24, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr std::array<std::int16_t, 14> xs{0,   400,  2800, 5350, 7000, 8650, 10300,
                                                     400, 2050, 3700, 5350, 7000, 8650, 10300};
    Pile_Count = counts;
    Slot_X = xs;
    for (int p = 1; p <= 13; ++p)
        Slot_Y[p] = p <= 6 ? 400 : 2500;

    // 5. The slot markers.
    auto place_marker = [this](int i, int left, int top) {
        PictureBox& marker = PicInterface(i);
        marker.Move(static_cast<float>(left), static_cast<float>(top));
        marker.SetVisible(true);
        marker.SetEnabled(false);
        marker.ZOrder();
    };
    place_marker(0, Slot_X[1], Slot_Y[1]);
    for (int i = 1; i <= 4; ++i)
        place_marker(i, Slot_X[2 + i], Slot_Y[1]);
    for (int i = 5; i <= 11; ++i)
        place_marker(i, Slot_X[2 + i], Slot_Y[2 + i] + 30);

    // 6. The stock: a row of 24 backs, 30 twips apart.
    Slot_X[1] -= 30;
    for (int i = 1; i <= 24; ++i) {
        Card_Code = Deck_List[static_cast<std::size_t>(i)];
        Stock_List[static_cast<std::size_t>(i)] = Card_Code;
        Trans_Card_To_Image();
        Slot_X[1] += 30;
        PictureBox& card = PicCard(Pic_Index);
        card.Move(Slot_X[1], Slot_Y[1]);
        card.SetVisible(true);
        card.SetEnabled(false);
        card.ZOrder();
    }
    PicCard(Pic_Index).SetEnabled(true);

    // 7. The columns: column k takes k cards, only the top one face up.
    int position = 25;
    for (int k = 1; k <= 7; ++k) {
        const int pile = 6 + k;
        auto list = Pile_List(pile);
        for (int j = 1; j <= k; ++j) {
            Card_Code = Deck_List[static_cast<std::size_t>(position++)];
            list[static_cast<std::size_t>(j)] = Card_Code;
            Trans_Card_To_Image();
            PictureBox& card = PicCard(Pic_Index);
            card.SetLeft(Slot_X[pile]);
            Slot_Y[pile] += 30;
            card.SetTop(Slot_Y[pile]);
            card.SetVisible(true);
            card.SetEnabled(false);
            card.ZOrder();
        }
        PicCard(Pic_Index).SetPicture(ImgCards(Pic_Index).Picture());
        PicCard(Pic_Index).SetEnabled(true);
    }

    // 8. Nothing is picked up.
    Drag_Count = 0;
    Drag_Pics.fill(0);

    // 9. A deal hides the victory picture.
    Image1->SetVisible(false);

    // 10. The name is asked on the first deal after start-up only.
    if (Main.Deal_Count == 1) {
        const QString answer =
            Services.dialogs.InputBox(Name_Prompt(), QStringLiteral("Tavernix"),
                                      QStringLiteral("Name of the Player"), Max_Name_Length);
        Main.Player_Name = answer.isEmpty() || answer == QStringLiteral("Name of the Player")
                               ? QStringLiteral("Anonymous")
                               : answer;
    }

    // 11. The shuffle sound.
    Play_Sound(Game_File(QStringLiteral("/gamedata/sound/cards.wav")));

    // 12. The clock starts from the end of the deal.
    if (Main.Deal_Count < std::numeric_limits<std::int16_t>::max())
        ++Main.Deal_Count;  // never wraps back to 1, which would ask for the name again
    Main.Game_Time = 0;
    Timer1.SetEnabled(true);
}
