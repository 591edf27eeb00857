/*
 * Ends a won game. Win fetches the current level's table, decides through Win_Flag whether the
 * time earns a place, sends the record if so and reports the outcome. It then starts Timer2, whose
 * ticks scatter random card pictures across the window. Card releases and the stock control are
 * ignored while Timer2 runs.
 */
#include "board/Form1.h"
#include "model/Convert.h"
#include "platform/Dialogs.h"
#include "platform/HttpClient.h"
#include "platform/Random.h"
#include "records/EncodeUrl.h"
#include "records/RecordText.h"

void Form1::Win()
{
    setWindowTitle(Game_Caption());
    Main.Win_Flag = 0;
    Fetch_Records(Main.Level);
    if (!Main.Hot_Text.isEmpty()) {
        Split_Records();
        for (int k = 1; k <= 10; ++k)
            if (Main.Game_Time < Main.Hot_Time[static_cast<std::size_t>(k)])
                Main.Win_Flag = 1;
        // A player already in the table gets in again only by beating their own entry.
        for (int k = 1; k <= 10; ++k) {
            // With places up to 900, a time of 120 sets the flag, but the player's own entry of
            // 100 clears it again.
            if (Main.Hot_Name[static_cast<std::size_t>(k)] == Main.Player_Name) {
                Main.Win_Flag = Main.Game_Time < Main.Hot_Time[static_cast<std::size_t>(k)] ? 1 : 0;
                break;
            }
        }
        Main.Send_Reply.clear();
        if (Main.Win_Flag == 1)
            Send_Record();
    }
    // Reset only after Send_Record, which reads it.
    Main.Game_Time = 0;

    const QString title = QStringLiteral("Перемога!");
    if (Main.Win_Flag == 1) {
        // An empty Send_Reply, from a busy or silent connection, is reported as a network problem.
        Services.dialogs.MsgBox(
            !Main.Send_Reply.isEmpty()
                ? QStringLiteral("Ви перемогли і потрапили в Гарячу десятку!")
                : QStringLiteral("Ви перемогли, але не потрапили в Гарячу десятку через проблеми "
                                 "з мережею Інтернет."),
            title, Dialogs::Icon::None);
    } else {
        Services.dialogs.MsgBox(QStringLiteral("Ви перемогли, але не потрапили в Гарячу десятку!"),
                                title, Dialogs::Icon::None);
    }

    for (int i = 0; i <= 11; ++i)
        PicInterface(i).SetVisible(false);
    Timer2.SetEnabled(true);
    Play_Sound(Game_File(QStringLiteral("/gamedata/sound/win.wav")));
    Image1->lower();  // the cards stay in front of the picture
    Image1->SetVisible(true);
}

void Form1::Send_Record()
{
    Main.Rec_Code = Record_Code(Main.Level, Main.Player_Name, Main.Game_Time);
    Main.Rec_Url =
        Services.recordsBase + QStringLiteral("game_save.php?Code=") + Escape_Record(Main.Rec_Code);
    Main.Rec_Url = Encode_Url(Main.Rec_Url);
    Inet1.Cancel();
    if (!Inet1.StillExecuting())
        Main.Send_Reply = Inet1.OpenURL(Main.Rec_Url);
}

void Form1::Timer2_Timer()
{
    const int n = RandomIndex(Services.random.Rnd(), 52);
    PictureBox& card = PicCard(n);
    card.SetPicture(ImgCards(n).Picture());
    const float r_left = Services.random.Rnd();
    // Scaling Rnd by the free width keeps the card inside on the right while Rnd stays below 1.
    card.SetLeft(static_cast<float>(
        Fix(static_cast<double>(r_left * static_cast<float>(Width() - card.Width())))));
    const float r_top = Services.random.Rnd();
    // Vertically, the free room is the height less 1.44 card heights.
    card.SetTop(static_cast<float>(Fix(static_cast<double>(
        r_top * (static_cast<float>(Height()) - 1.44f * static_cast<float>(card.Height()))))));
    card.ZOrder();
}
