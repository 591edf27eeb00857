#pragma once

#include <QString>

// The main window's caption during a game:
// "Tavernix (<name>, <level> card(s), <time> second(s))", the time with one decimal in the
// user's locale.
QString GameCaption(const QString& player_name, int level, float game_time);
