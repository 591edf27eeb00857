#pragma once

#include "platform/SoundPlayer.h"

#include <map>
#include <memory>

class SdlAudio;
struct Mix_Chunk;

// Effects share one mixer channel, so a new effect cuts off the previous one.
// Loaded effects stay cached by path: the same few files are replayed all game long.
class SdlSoundPlayer final : public SoundPlayer {
public:
    explicit SdlSoundPlayer(const SdlAudio& audio);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void Play(const QString& path) override;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

    Mix_Chunk* Load(const QString& path);

    bool enabled_;
    std::map<QString, ChunkPtr> chunks_;
};
