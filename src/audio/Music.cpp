/*
 * Form1's background music, played directly through MMC1. The status poll replaces a finished
 * track with a random different one, and the menu item pauses or resumes the current track.
 */
#include "board/Form1.h"
#include "model/Convert.h"
#include "platform/MediaPlayer.h"
#include "platform/Random.h"

void Form1::MMC1_StatusUpdate()
{
    if (!Music->Checked())
        return;
    // A missing or unplayable track reports 0 for both, so the next notification moves on.
    if (MMC1.Position() == MMC1.Length()) {
        MMC1.Command(QStringLiteral("stop"));
        MMC1.Command(QStringLiteral("close"));
        Music_Change();
    }
}

void Form1::Music_Change()
{
    if (!Music->Checked())
        return;
    int n = 0;
    do {
        // The pick is redrawn while it equals Cur_Track, so no track plays twice in a row.
        n = RandomIndex(Services.random.Rnd(), 11);
    } while (n == Cur_Track);
    // The track number is padded with zeros to two digits, so 3 becomes "03.mp3".
    MMC1.SetFileName(Game_File(QStringLiteral("/gamedata/music/%1.mp3").arg(n, 2, 10, QChar('0'))));
    Cur_Track = static_cast<std::int16_t>(n);
    MMC1.Command(QStringLiteral("Open"));
    MMC1.Command(QStringLiteral("Play"));
}

void Form1::Music_Click()
{
    Music->SetChecked(!Music->Checked());
    MMC1.Command(Music->Checked() ? QStringLiteral("play") : QStringLiteral("stop"));
}
