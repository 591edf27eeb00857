/*
 * Menu commands: the New handlers deal at levels 1 to 3 through Start_New_Game, and the name
 * command asks for the player's name.
 */
#include "board/Form1.h"
#include "board/NamePrompt.h"
#include "platform/Dialogs.h"

void Form1::Start_New_Game(int level)
{
    Main.Level = static_cast<std::int16_t>(level);
    // Timer2 stops before dealing, which ends any running celebration.
    Timer2.SetEnabled(false);
    New_Game();
}

void Form1::One_New_Click() { Start_New_Game(1); }
void Form1::Two_New_Click() { Start_New_Game(2); }
void Form1::Three_New_Click() { Start_New_Game(3); }

void Form1::Name_G_Click()
{
    const QString answer = Services.dialogs.InputBox(Name_Prompt(), QStringLiteral("Tavernix"),
                                                     Main.Player_Name, Max_Name_Length);
    // Empty or Name_Gamer answers become Anonymous; anything else is kept as typed.
    Main.Player_Name = answer.isEmpty() || answer == QStringLiteral("Name_Gamer")
                           ? QStringLiteral("Anonymous")
                           : answer;
}
