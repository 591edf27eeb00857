/*
 * Maps each effect to its path below the application folder. Drop shares the click file, and a
 * value not listed gives an empty string.
 */
#include "audio/SoundFile.h"

QString SoundFile(Sound sound)
{
    switch (sound) {
    case Sound::Shuffle: return QStringLiteral("/gamedata/sound/cards.wav");
    case Sound::Turn: return QStringLiteral("/gamedata/sound/click_B2.wav");
    case Sound::Drop: return ClickSoundFile();
    }
    return {};
}

QString WinSoundFile() { return QStringLiteral("/gamedata/sound/win.wav"); }

QString ClickSoundFile() { return QStringLiteral("/gamedata/sound/click_B1.wav"); }
