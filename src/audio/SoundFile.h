#pragma once

#include "model/Table.h"

#include <QString>

// The file of a sound effect, below the application folder.
QString SoundFile(Sound sound);

// The victory's sound.
QString WinSoundFile();

// The click of a drop, also heard when the game is left.
QString ClickSoundFile();
