/*
 * Menu commands of the main window: starting a game at a level, naming the player, showing the
 * rules and authors windows, and leaving. Exit_Game's steps are guarded by leaving_, because its
 * own close() comes back through closeEvent and Form_QueryUnload.
 */
#include "audio/SoundFile.h"
#include "board/Form1.h"
#include "platform/Dialogs.h"
#include "records/Form3.h"
#include "ui/Form2.h"
#include "ui/Form4.h"
#include "ui/NamePrompt.h"

void Form1::StartNewGame(int level)
{
    ChooseLevel(level);
    Timer2.SetEnabled(false);
    New_Game();
}

void Form1::One_New_Click() { StartNewGame(1); }
void Form1::Two_New_Click() { StartNewGame(2); }
void Form1::Three_New_Click() { StartNewGame(3); }

void Form1::Name_G_Click()
{
    const QString answer = services_.dialogs.InputBox(NamePrompt(), QStringLiteral("Tavernix"),
                                                      Player_Name, kMaxNameLength);
    // An empty answer and the literal placeholder both fall back to "Anonymous".
    Player_Name = answer.isEmpty() || answer == QStringLiteral("Name_Gamer")
                      ? QStringLiteral("Anonymous")
                      : answer;
}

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
    leaving_ = true;
    // The music poll stops before the playlist closes, so it cannot start another track
    // afterwards.
    mmc1_status.SetEnabled(false);
    StopFinishing();  // a game being left wins nothing more
    playlist.Close();
    Play_Sound(GameFile(ClickSoundFile()));
    if (form4_)
        form4_->close();
    if (form3_)
        form3_->close();
    if (form2_)
        form2_->close();
    close();
    if (services_.end_process)
        services_.end_process();
}

// Both windows are modal: the call returns when a click has hidden the window.
void Form1::Rules_Click() { RulesWindow().exec(); }

void Form1::Autors_Click() { AutorsWindow().exec(); }

// Each window is created on first use and kept in its member, so later calls reuse it and
// Exit_Game can close it.
Form4& Form1::RulesWindow()
{
    if (!form4_)
        form4_ = std::make_unique<Form4>(this);
    return *form4_;
}

Form2& Form1::AutorsWindow()
{
    if (!form2_)
        form2_ = std::make_unique<Form2>(this, services_.opener, services_.web_address,
                                         services_.mail_address);
    return *form2_;
}
