/*
 * Opens the audio device on a worker thread and hands it to the UI thread through a queued call on
 * receiver_. Until TakeDevice runs, LateSound and LateMusic record what they are told; Attach then
 * replays it onto the opened players, or onto the silent ones when opening gave null.
 */
#include "platform/LateAudio.h"

#include <utility>

LateAudio::LateAudio(Opener open) : open_(std::move(open)) {}

LateAudio::~LateAudio()
{
    // The thread writes opened_ under mutex_ of this object, so it must end first.
    if (opening_.joinable())
        opening_.join();
}

void LateAudio::Start()
{
    // joinable stays true after the thread ends, since only the destructor joins, so the device is
    // opened once.
    if (opening_.joinable())
        return;
    opening_ = std::thread([this] {
        std::unique_ptr<AudioDevice> device = open_();
        {
            const std::lock_guard lock(mutex_);
            opened_ = std::move(device);
        }
        // Queued on receiver_, so TakeDevice runs in the event loop of receiver_'s thread, not on
        // this one.
        QMetaObject::invokeMethod(
            &receiver_, [this] { TakeDevice(); }, Qt::QueuedConnection);
    });
}

void LateAudio::TakeDevice()
{
    {
        const std::lock_guard lock(mutex_);
        // Under the lock because opened_ is written by the opening thread.
        device_ = std::move(opened_);
    }
    sound_.Attach(device_ ? device_->Sound() : silent_sound_);
    music_.Attach(device_ ? device_->Music() : silent_music_);
}

void LateAudio::LateSound::Play(const QString& path)
{
    if (device_)
        device_->Play(path);
    else
        last_ = path;
}

void LateAudio::LateSound::Attach(SoundPlayer& device)
{
    device_ = &device;
    if (last_)
        device.Play(*std::exchange(last_, std::nullopt));
}

void LateAudio::LateMusic::SetFileName(const QString& path)
{
    if (device_)
        device_->SetFileName(path);
    else
        steps_.emplace_back(path);
}

void LateAudio::LateMusic::Command(MediaCommand command)
{
    if (device_)
        device_->Command(command);
    else
        steps_.emplace_back(command);
}

// Reads 0 until a device is attached.
qint64 LateAudio::LateMusic::Position() const { return device_ ? device_->Position() : 0; }

// Not known yet, and so not at its end: nobody moves on from a track that has not started.
qint64 LateAudio::LateMusic::Length() const { return device_ ? device_->Length() : -1; }

void LateAudio::LateMusic::Attach(MediaPlayer& device)
{
    device_ = &device;
    // Replayed in the order given; exchange empties steps_ before the loop.
    for (const auto& step : std::exchange(steps_, {})) {
        if (const auto* path = std::get_if<QString>(&step))
            device.SetFileName(*path);
        else
            device.Command(std::get<MediaCommand>(step));
    }
}
