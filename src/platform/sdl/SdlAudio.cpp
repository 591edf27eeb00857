#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
}  // namespace

SdlAudio::SdlAudio()
{
    // SDL would catch SIGINT and SIGTERM into a quit event nobody reads; the game ends on
    // them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Mix_Init(MIX_INIT_MP3);
    if (TryOpen())
        return;
    // Force the dummy driver over whatever SDL_AUDIODRIVER asked for; drop the
    // override once the subsystem is up so it does not outlive this attempt.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    TryOpen();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

SdlAudio::~SdlAudio()
{
    if (open_)
        Mix_CloseAudio();
    CloseSubsystem();
    Mix_Quit();
}

QString SdlAudio::Driver() const
{
    const char* name = subsystem_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

bool SdlAudio::TryOpen()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    subsystem_ = true;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) == 0) {
        open_ = true;
        return true;
    }
    CloseSubsystem();
    return false;
}

void SdlAudio::CloseSubsystem()
{
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}
