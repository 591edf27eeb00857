#pragma once

#include <QString>
#include <QtGlobal>

// The music device, driven by text commands like a classic media control:
// "open", "play", "stop" (keeps the position) and "close", in any case.
// Position and Length are in milliseconds. A track that has played to its end
// reports Position() == Length(); a track that could not be opened reports 0 for both.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual void SetFileName(const QString& path) = 0;
    virtual QString FileName() const = 0;
    virtual void Command(const QString& command) = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Length() const = 0;
};

class NullMediaPlayer final : public MediaPlayer {
public:
    void SetFileName(const QString& path) override { file_ = path; }
    QString FileName() const override { return file_; }
    void Command(const QString&) override {}
    qint64 Position() const override { return 0; }
    qint64 Length() const override { return 0; }

private:
    QString file_;
};
