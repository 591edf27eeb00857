#pragma once

#include "platform/AudioDevice.h"
#include "platform/LateAudio.h"
#include "support/Fakes.h"

#include <atomic>
#include <future>

// An audio device over recording fakes that the test keeps, so they outlive the device.
class FakeAudioDevice final : public AudioDevice {
public:
    FakeAudioDevice(RecordingSound& sound, FakeMedia& music) : sound_(sound), music_(music) {}
    SoundPlayer& Sound() override { return sound_; }
    MediaPlayer& Music() override { return music_; }

private:
    RecordingSound& sound_;
    FakeMedia& music_;
};

// Holds the opening of a device until the test lets it go. Release it before the LateAudio
// using it ends (in TearDown, so a failed check does not leave that thread waiting).
class OpeningGate {
public:
    OpeningGate() : released_(release_.get_future().share()) {}

    void Release()
    {
        if (!done_.exchange(true))
            release_.set_value();
    }
    bool Started() const { return started_.load(); }

    // The opener marks that it has started, waits for the release, then opens.
    LateAudio::Opener Hold(LateAudio::Opener open)
    {
        return [this, open = std::move(open)] {
            started_.store(true);
            released_.wait();
            return open();
        };
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::atomic<bool> started_{false};
    std::atomic<bool> done_{false};
};
