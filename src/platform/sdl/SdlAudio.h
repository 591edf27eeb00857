#pragma once

#include <QString>

// Opens the audio device for the whole process; create exactly one, before any
// SDL sound or music player, and destroy it after them.
// When the chosen driver cannot open (no sound server, no card) it falls back to
// SDL's dummy driver, so the game runs silently instead of failing.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return open_; }
    QString Driver() const;

private:
    bool TryOpen();
    void CloseSubsystem();

    bool subsystem_ = false;
    bool open_ = false;
};
