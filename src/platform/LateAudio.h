#pragma once

#include "platform/AudioDevice.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

// The audio device opened on a thread of its own, so that no window waits for the sound
// stack (its libraries, the sound server, the device). Until the device is open its players
// keep what they are told: the music's file and commands reach it in order, and of the
// effects the last one plays, as each effect cuts off the one before. Afterwards they pass
// everything straight on; a device that cannot be opened leaves both silent.
// Used from the UI thread, which takes the device over in its event loop.
class LateAudio {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;

    explicit LateAudio(Opener open);
    ~LateAudio();  // waits for an opening under way
    LateAudio(const LateAudio&) = delete;
    LateAudio& operator=(const LateAudio&) = delete;

    // Starts opening the device; later calls do nothing.
    void Start();

    SoundPlayer& Sound() { return sound_; }
    MediaPlayer& Music() { return music_; }

private:
    class LateSound final : public SoundPlayer {
    public:
        void Play(const QString& path) override;
        void Attach(SoundPlayer& device);

    private:
        SoundPlayer* device_ = nullptr;
        std::optional<QString> last_;
    };

    class LateMusic final : public MediaPlayer {
    public:
        void SetFileName(const QString& path) override;
        void Command(MediaCommand command) override;
        qint64 Position() const override;
        qint64 Length() const override;
        void Attach(MediaPlayer& device);

    private:
        MediaPlayer* device_ = nullptr;
        std::vector<std::variant<QString, MediaCommand>> steps_;
    };

    void TakeDevice();

    Opener open_;
    LateSound sound_;
    LateMusic music_;
    NullSoundPlayer silent_sound_;
    NullMediaPlayer silent_music_;
    std::unique_ptr<AudioDevice> device_;
    std::mutex mutex_;
    std::unique_ptr<AudioDevice> opened_;  // left by the opening thread, under mutex_
    QObject receiver_;                     // the UI thread's end of the hand-over
    std::thread opening_;
};
