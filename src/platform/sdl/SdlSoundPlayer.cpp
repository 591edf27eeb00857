#include "platform/sdl/SdlSoundPlayer.h"

#include "platform/sdl/SdlAudio.h"

#include <QFile>
#include <SDL_mixer.h>

namespace {
// Reserved, so nothing that asks the mixer for "any free channel" takes it.
constexpr int kEffectChannel = 0;
}  // namespace

void SdlSoundPlayer::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlSoundPlayer::SdlSoundPlayer(const SdlAudio& audio) : enabled_(audio.IsOpen())
{
    if (enabled_)
        Mix_ReserveChannels(kEffectChannel + 1);
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    if (enabled_)
        Mix_HaltChannel(kEffectChannel);
}

void SdlSoundPlayer::Play(const QString& path)
{
    if (!enabled_)
        return;
    if (Mix_Chunk* chunk = Load(path))
        Mix_PlayChannel(kEffectChannel, chunk, 0);
}

Mix_Chunk* SdlSoundPlayer::Load(const QString& path)
{
    if (auto found = chunks_.find(path); found != chunks_.end())
        return found->second.get();
    // Failures are not cached: a file that appears later still gets its chance.
    ChunkPtr chunk(Mix_LoadWAV(QFile::encodeName(path).constData()));
    if (!chunk)
        return nullptr;
    return chunks_.emplace(path, std::move(chunk)).first->second.get();
}
