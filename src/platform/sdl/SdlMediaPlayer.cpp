#include "platform/sdl/SdlMediaPlayer.h"

#include "platform/sdl/SdlAudio.h"

#include <QFile>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Written by the finished hook on the audio thread, read on ours.
std::atomic<bool> track_ended{false};
// Mix_HaltMusic fires the finished hook too; this marks halts we asked for.
std::atomic<bool> halting_on_purpose{false};

void OnMusicFinished()
{
    if (!halting_on_purpose.load())
        track_ended.store(true);
}

qint64 ToMs(double seconds) { return seconds > 0 ? std::llround(seconds * 1000.0) : 0; }
}  // namespace

void SdlMediaPlayer::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

SdlMediaPlayer::SdlMediaPlayer(const SdlAudio& audio) : enabled_(audio.IsOpen())
{
    if (enabled_)
        Mix_HookMusicFinished(OnMusicFinished);
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    if (!enabled_)
        return;
    Close();
    Mix_HookMusicFinished(nullptr);
}

void SdlMediaPlayer::Command(MediaCommand command)
{
    switch (command) {
    case MediaCommand::Open: Open(); break;
    case MediaCommand::Play: Play(); break;
    case MediaCommand::Stop: Stop(); break;
    case MediaCommand::Close: Close(); break;
    }
}

qint64 SdlMediaPlayer::Position() const
{
    if (!music_ || !started_)
        return 0;
    if (Ended())
        return length_ms_;
    // Rounding may touch the length a moment before the hook fires; only a real
    // end may report Position() == Length().
    const qint64 position = ToMs(Mix_GetMusicPosition(music_.get()));
    return std::min(position, std::max<qint64>(length_ms_ - 1, 0));
}

void SdlMediaPlayer::Open()
{
    Close();
    if (!enabled_ || file_.isEmpty())
        return;
    music_.reset(Mix_LoadMUS(QFile::encodeName(file_).constData()));
    if (music_)
        length_ms_ = ToMs(Mix_MusicDuration(music_.get()));
}

void SdlMediaPlayer::Play()
{
    if (!music_)
        return;
    if (started_ && !Ended()) {
        Mix_ResumeMusic();
        return;
    }
    // Never started, or played to its end: start over.
    track_ended.store(false);
    started_ = Mix_PlayMusic(music_.get(), 1) == 0;
}

void SdlMediaPlayer::Stop()
{
    if (music_ && started_ && !Ended())
        Mix_PauseMusic();
}

void SdlMediaPlayer::Close()
{
    if (!music_)
        return;
    if (started_) {
        halting_on_purpose.store(true);
        Mix_HaltMusic();
        halting_on_purpose.store(false);
    }
    music_.reset();
    length_ms_ = 0;
    started_ = false;
}

bool SdlMediaPlayer::Ended() const { return track_ended.load(); }
