/*
 * Ends the game, either from the Exit command or from closing the main window: music off, a click
 * sound, the child windows and the main window closed, then the process hook.
 */
#include "board/Form1.h"
#include "platform/MediaPlayer.h"
#include "records/Form3.h"
#include "ui/Form2.h"
#include "ui/Form4.h"

void Form1::Exit_Click() { Exit_Game(); }

void Form1::Form_QueryUnload()
{
    // Closing the main window below asks once more; the steps run only once.
    if (leaving_)
        return;
    Exit_Game();
}

void Form1::Exit_Game()
{
    if (leaving_)
        return;
    // Set before close() re-enters through Form_QueryUnload.
    leaving_ = true;
    MMC1_Status.SetEnabled(false);
    MMC1.Command(QStringLiteral("close"));
    Play_Sound(Game_File(QStringLiteral("/gamedata/sound/click_B1.wav")));
    if (form4_)
        form4_->close();
    if (form3_)
        form3_->close();
    if (form2_)
        form2_->close();
    close();
    if (Services.endProcess)
        Services.endProcess();
}
