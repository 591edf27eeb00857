/*
 * Builds a Form1 whose outside services all do nothing, so a benchmark times the game window
 * alone. The dialogs hand back the preset name, HTTP is never busy and answers empty, URLs are not
 * opened, and sound and media go to null players. QuietServices holds one of each, with a Random
 * seeded with 1, and MakeForm hands them to every window it builds.
 */
#pragma once

#include "board/Form1.h"
#include "platform/Dialogs.h"
#include "platform/HttpClient.h"
#include "platform/MediaPlayer.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"

#include <QString>
#include <memory>

// Quiet stand-ins for the outside world, for measuring the game window itself: the name
// box is answered at once, nothing is played or fetched.
class QuietDialogs final : public Dialogs {
public:
    void MsgBox(const QString&, const QString&, Icon) override {}
    QString InputBox(const QString&, const QString&, const QString& preset, int) override
    {
        // Returning the preset answers the name box at once, as if it were accepted unchanged.
        return preset;
    }
};

class QuietHttp final : public HttpClient {
public:
    // The client is never busy, so there is nothing to wait for or cancel.
    bool StillExecuting() const override { return false; }
    void Cancel() override {}
    HttpAnswer Get(const QString&, int) override { return {}; }
};

class QuietOpener final : public UrlOpener {
public:
    void Open(const QString&) override {}
};

struct QuietServices {
    QuietDialogs dialogs;
    NullSoundPlayer sound;
    NullMediaPlayer media;
    QuietHttp http;
    QuietOpener opener;
    Random random{1};

    std::unique_ptr<Form1> MakeForm()
    {
        // The data folder does not exist, and the records address is on the loopback interface at
        // a closed port, so any ticket request fails at once.
        return std::make_unique<Form1>(GameServices{
            dialogs, sound, media, http, opener, random, QStringLiteral("/nonexistent"),
            QStringLiteral("http://127.0.0.1:9/"), QString(), QString(), [] {}});
    }
};
