#pragma once

#include <QString>

// Plays short WAV effects without waiting; a new effect cuts off the one still sounding.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString& path) = 0;
};

class NullSoundPlayer final : public SoundPlayer {
public:
    void Play(const QString&) override {}
};
