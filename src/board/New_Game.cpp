#include "audio/SoundFile.h"
#include "board/Form1.h"
#include "platform/Dialogs.h"
#include "ui/NamePrompt.h"

void Form1::New_Game()
{
    // A deal ends a game finishing by itself; the card on its way is laid out with the rest.
    StopFinishing();
    ShowLevelKey();

    // The name is asked on the first deal after start-up only, before the deal: the deal
    // waits for the records server.
    if (Deal_Count == 1) {
        const QString answer =
            services_.dialogs.InputBox(NamePrompt(), QStringLiteral("Tavernix"),
                                       QStringLiteral("Name of the Player"), kMaxNameLength);
        Player_Name = answer.isEmpty() || answer == QStringLiteral("Name of the Player")
                          ? QStringLiteral("Anonymous")
                          : answer;
    }

    // A deal issued by the server can enter the Hot Ten; without one the game deals its own,
    // unranked. The old game's clock stands still while the server is asked.
    Timer1.SetEnabled(false);
    const std::optional<IssuedDeal> issued = records.FetchDeal(Level);
    deal_ticket_ = issued ? issued->ticket : QString();
    const Outcome dealt = issued ? Deal(issued->seed) : Deal(Next());
    ShowPlaces(dealt);

    // A deal hides the victory picture.
    Image1->SetVisible(false);

    // The shuffle sound, and the clock starts from the end of the deal.
    for (Sound sound : dealt.sounds)
        Play_Sound(GameFile(SoundFile(sound)));
    Timer1.SetEnabled(true);
}
