#pragma once

#include <QString>
#include <QtGlobal>

// The commands of the music device.
enum class MediaCommand {
    Open,   // open the file set
    Play,   // play from the current position
    Stop,   // halt, keeping the position
    Close,  // release the file
};

// The music device, driven by commands like a classic media control.
// Position and Length are in milliseconds. A track that has played to its end
// reports Position() == Length(); a track that could not be opened reports 0 for both.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual void SetFileName(const QString& path) = 0;
    virtual void Command(MediaCommand command) = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Length() const = 0;
};

class NullMediaPlayer final : public MediaPlayer {
public:
    void SetFileName(const QString&) override {}
    void Command(MediaCommand) override {}
    qint64 Position() const override { return 0; }
    qint64 Length() const override { return 0; }
};
