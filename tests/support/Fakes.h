#pragma once

#include "platform/Dialogs.h"
#include "platform/HttpClient.h"
#include "platform/MediaPlayer.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Scripted message and input boxes: answers are taken in order; every box is logged.
class FakeDialogs final : public Dialogs {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
    };
    struct Input {
        QString prompt;
        QString title;
        QString preset;
        int max_length;
    };

    // An answer of std::nullopt stands for Cancel; with no answers left the preset is confirmed.
    std::deque<std::optional<QString>> answers;
    std::vector<Message> messages;
    std::vector<Input> inputs;
    std::function<void(const Message&)> on_message;  // runs while the message box is "open"

    void MsgBox(const QString& text, const QString& title, Icon icon) override
    {
        messages.push_back({text, title, icon});
        if (on_message)
            on_message(messages.back());
    }

    QString InputBox(const QString& prompt, const QString& title, const QString& preset,
                     int max_length) override
    {
        inputs.push_back({prompt, title, preset, max_length});
        if (answers.empty())
            return preset.left(max_length);
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer ? answer->left(max_length) : QString();
    }
};

class RecordingSound final : public SoundPlayer {
public:
    QStringList played;
    // Called as each sound starts, so a test can look at the window at that moment.
    std::function<void(const QString& path)> on_play;
    void Play(const QString& path) override
    {
        played << path;
        if (on_play)
            on_play(path);
    }
};

// A music device that logs its commands; tests set the position and length it reports.
class FakeMedia final : public MediaPlayer {
public:
    QStringList log;  // "file:<path>" and the commands, in lower case
    qint64 position = 0;
    qint64 length = 60000;

    void SetFileName(const QString& path) override
    {
        file = path;
        log << QStringLiteral("file:") + path;
    }
    void Command(MediaCommand command) override
    {
        switch (command) {
        case MediaCommand::Open: log << QStringLiteral("open"); break;
        case MediaCommand::Play: log << QStringLiteral("play"); break;
        case MediaCommand::Stop: log << QStringLiteral("stop"); break;
        case MediaCommand::Close: log << QStringLiteral("close"); break;
        }
    }
    qint64 Position() const override { return position; }
    qint64 Length() const override { return length; }

    QString file;
};

// A server's answer for FakeHttp: the status and, for a 2xx, the body.
inline HttpAnswer Answer(const QString& body, int status = 200)
{
    return {status, status >= 200 && status <= 299 ? body : QString()};
}
inline HttpAnswer NoAnswer() { return {}; }

class FakeHttp final : public HttpClient {
public:
    QStringList requested;   // every address, in order
    std::vector<int> waits;  // the time-out asked for with each, in order
    std::function<HttpAnswer(const QString&)> reply = [](const QString&) { return NoAnswer(); };
    bool busy = false;
    int cancels = 0;

    bool StillExecuting() const override { return busy; }
    void Cancel() override { ++cancels; }
    HttpAnswer Get(const QString& url, int timeout_ms) override
    {
        requested << url;
        waits.push_back(timeout_ms);
        return reply(url);
    }
};

class RecordingOpener final : public UrlOpener {
public:
    QStringList opened;
    void Open(const QString& address) override { opened << address; }
};
