#include "model/Table.h"

#include <algorithm>
#include <cmath>

void Table::Tick()
{
    // Rounded to tenths on every tick, so the single-precision time never drifts.
    const double sum = static_cast<double>(Game_Time) + 0.1;
    Game_Time = static_cast<float>(std::round(sum * 10.0) / 10.0);
}

void Table::ResetClock() { Game_Time = 0; }

void Table::ChooseLevel(int level) { Level = static_cast<std::int16_t>(std::clamp(level, 1, 3)); }

void Table::StartUp()
{
    ChooseLevel(1);
    Deal_Count = 1;
}

void Table::Check()
{
    if (Pile_Count[3] == 13 && Pile_Count[4] == 13 && Pile_Count[5] == 13 && Pile_Count[6] == 13)
        pending_.won = true;
}
