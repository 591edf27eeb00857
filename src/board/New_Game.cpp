#include "audio/SoundFile.h"
#include "board/Form1.h"
#include "platform/Dialogs.h"
#include "ui/NamePrompt.h"

void Form1::New_Game()
{
    // A deal ends a game finishing by itself; the card on its way is laid out with the rest.
    StopFinishing();
    ShowLevelKey();

    // The name is asked on the first deal after start-up only.
    const bool first = Deal_Count == 1;
    const Outcome dealt = Deal(Next());
    ShowPlaces(dealt);

    // A deal hides the victory picture.
    Image1->SetVisible(false);

    if (first) {
        const QString answer =
            services_.dialogs.InputBox(NamePrompt(), QStringLiteral("Tavernix"),
                                       QStringLiteral("Name of the Player"), kMaxNameLength);
        Player_Name = answer.isEmpty() || answer == QStringLiteral("Name of the Player")
                          ? QStringLiteral("Anonymous")
                          : answer;
    }

    // The shuffle sound, and the clock starts from the end of the deal.
    for (Sound sound : dealt.sounds)
        Play_Sound(GameFile(SoundFile(sound)));
    Timer1.SetEnabled(true);
}
