// The module of the sound stack: SDL_mixer with its decoders and sound servers loads with it.
#include "platform/AudioDevice.h"
#include "platform/Modules.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMediaPlayer.h"
#include "platform/sdl/SdlSoundPlayer.h"

#include <SDL_thread.h>
#include <type_traits>

namespace {

// The device and its two players, opened and closed in the order SdlAudio asks for.
class SdlAudioDevice final : public AudioDevice {
public:
    SoundPlayer& Sound() override { return sound_; }
    MediaPlayer& Music() override { return music_; }

private:
    SdlAudio audio_;
    SdlSoundPlayer sound_{audio_};
    SdlMediaPlayer music_{audio_};
};

}  // namespace

extern "C" Q_DECL_EXPORT std::unique_ptr<AudioDevice> TavernixOpenAudio()
{
    auto device = std::make_unique<SdlAudioDevice>();
    // SDL frees its data for a thread (the error text) only on threads it made itself; the
    // game opens the device on one of its own, so that data is freed here.
    SDL_TLSCleanup();
    return device;
}
static_assert(std::is_same_v<decltype(TavernixOpenAudio), OpenAudioFunction>);
