/*
 * Form1's game clock. Each Timer1 tick adds a tenth of a second to Main.Game_Time and retitles the
 * window. Check disables Timer1 and calls Win once piles 3 to 6 each hold 13 cards.
 */
#include "board/Form1.h"
#include "platform/Format.h"

#include <cmath>

void Form1::Timer1_Timer()
{
    // Rounded to tenths on every tick, so the single-precision time never drifts.
    const double sum = static_cast<double>(Main.Game_Time) + 0.1;
    Main.Game_Time = static_cast<float>(std::round(sum * 10.0) / 10.0);
    setWindowTitle(Game_Caption());
}

QString Form1::Game_Caption() const
{
    return QStringLiteral("Tavernix (") + Main.Player_Name + QStringLiteral(", ") +
           QString::number(Main.Level) + QStringLiteral(" card(s), ") +
           Format_Tenths(Main.Game_Time) + QStringLiteral(" second(s))");
}

void Form1::Check()
{
    if (Pile_Count[3] == 13 && Pile_Count[4] == 13 && Pile_Count[5] == 13 && Pile_Count[6] == 13) {
        Timer1.SetEnabled(false);
        Win();
    }
}
