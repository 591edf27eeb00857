#pragma once

#include "platform/MediaPlayer.h"
#include "platform/SoundPlayer.h"

// The sound card as the game uses it: the effects and the music device, opened together and
// closed together.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual SoundPlayer& Sound() = 0;
    virtual MediaPlayer& Music() = 0;
};
