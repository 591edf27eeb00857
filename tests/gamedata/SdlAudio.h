#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// Opens SDL audio and the mixer (driver from SDL_AUDIODRIVER) for one test.
class SdlAudio {
public:
    SdlAudio()
    {
        if (SDL_Init(SDL_INIT_AUDIO) != 0)
            return;
        Mix_Init(MIX_INIT_MP3);
        open_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0;
    }
    ~SdlAudio()
    {
        if (open_)
            Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};
