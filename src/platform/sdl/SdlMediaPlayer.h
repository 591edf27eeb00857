/*
 * Declares the SDL_mixer music player. Commands dispatch to the private Open, Play, Stop and
 * Close, and the loaded track lives in music_, freed through MusicFree. Ended reads a flag set by
 * the mixer's finished hook.
 */
#pragma once

#include "platform/MediaPlayer.h"

#include <memory>

class SdlAudio;
typedef struct _Mix_Music Mix_Music;

// The music device on SDL_mixer's single music stream: create at most one.
class SdlMediaPlayer final : public MediaPlayer {
public:
    explicit SdlMediaPlayer(const SdlAudio& audio);
    ~SdlMediaPlayer() override;
    SdlMediaPlayer(const SdlMediaPlayer&) = delete;
    SdlMediaPlayer& operator=(const SdlMediaPlayer&) = delete;

    void SetFileName(const QString& path) override { file_ = path; }
    void Command(MediaCommand command) override;
    qint64 Position() const override;
    qint64 Length() const override { return length_ms_; }

private:
    struct MusicFree {
        void operator()(Mix_Music* music) const;
    };

    void Open();
    void Play();
    void Stop();
    void Close();
    bool Ended() const;

    bool enabled_;
    QString file_;
    std::unique_ptr<Mix_Music, MusicFree> music_;
    qint64 length_ms_ = 0;
    // Tells Play whether to resume or start over, and tells Close whether a halt is needed.
    bool started_ = false;
};
