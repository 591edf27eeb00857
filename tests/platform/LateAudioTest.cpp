#include "platform/LateAudio.h"

#include "support/FakeAudioDevice.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

// The audio device opens on a thread of its own while the players take commands; what they
// were told reaches the device once it is open.
class LateAudioTest : public testing::Test {
protected:
    void TearDown() override
    {
        gate.Release();
        audio.reset();
    }

    // Starts opening, held at the gate, a device over the fakes (or, when `fails`, none).
    void StartHeld(bool fails = false)
    {
        audio.emplace(gate.Hold([this, fails]() -> std::unique_ptr<AudioDevice> {
            ++openings;
            if (fails)
                return nullptr;
            return std::make_unique<FakeAudioDevice>(sound, media);
        }));
        audio->Start();
        audio->Start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return gate.Started(); }, 60000));
    }

    // The device has been handed over: the players answer from it.
    bool HandedOver(qint64 length)
    {
        return QTest::qWaitFor([&] { return audio->Music().Length() == length; }, 60000);
    }

    RecordingSound sound;
    FakeMedia media;
    std::atomic<int> openings{0};
    OpeningGate gate;
    std::optional<LateAudio> audio;
};

TEST_F(LateAudioTest, CommandsGivenBeforeTheDeviceOpensReachItInOrder)
{
    StartHeld();
    MediaPlayer& music = audio->Music();
    music.SetFileName(QStringLiteral("/music/01.mp3"));
    music.Command(MediaCommand::Open);
    music.Command(MediaCommand::Play);
    music.Command(MediaCommand::Stop);
    music.Command(MediaCommand::Play);
    audio->Sound().Play(QStringLiteral("/sound/cards.wav"));
    audio->Sound().Play(QStringLiteral("/sound/click_B1.wav"));
    // Not at its end while opening: nobody moves on to another track.
    EXPECT_EQ(music.Position(), 0);
    EXPECT_NE(music.Position(), music.Length());
    QCoreApplication::processEvents();
    EXPECT_TRUE(media.log.isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());

    gate.Release();
    ASSERT_TRUE(HandedOver(media.length));
    EXPECT_EQ(media.log, (QStringList{"file:/music/01.mp3", "open", "play", "stop", "play"}));
    // Each effect cuts off the one before: of those asked for meanwhile, the last plays.
    EXPECT_EQ(sound.played, QStringList{"/sound/click_B1.wav"});
    EXPECT_EQ(openings.load(), 1);

    // From now on everything goes straight through.
    media.position = 1234;
    EXPECT_EQ(music.Position(), 1234);
    music.Command(MediaCommand::Close);
    audio->Sound().Play(QStringLiteral("/sound/win.wav"));
    EXPECT_EQ(media.log.last(), "close");
    EXPECT_EQ(sound.played.last(), "/sound/win.wav");
}

TEST_F(LateAudioTest, ADeviceThatCannotOpenLeavesBothSilent)
{
    StartHeld(true);
    audio->Music().SetFileName(QStringLiteral("/music/01.mp3"));
    audio->Music().Command(MediaCommand::Open);
    audio->Sound().Play(QStringLiteral("/sound/cards.wav"));
    gate.Release();
    // Like a track that could not be opened: the playlist moves on, and nothing plays.
    ASSERT_TRUE(HandedOver(0));
    EXPECT_EQ(audio->Music().Position(), 0);
    audio->Music().Command(MediaCommand::Play);
    audio->Sound().Play(QStringLiteral("/sound/win.wav"));
    EXPECT_TRUE(media.log.isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(LateAudioTest, NothingOpensUntilStarted)
{
    audio.emplace([this] {
        ++openings;
        return std::make_unique<FakeAudioDevice>(sound, media);
    });
    audio->Music().Command(MediaCommand::Play);
    QCoreApplication::processEvents();
    EXPECT_EQ(openings.load(), 0);
    EXPECT_EQ(audio->Music().Length(), -1);
}

// Ended before the UI thread took the device over: the opening is waited for and the
// device closed with it.
TEST_F(LateAudioTest, EndsCleanlyWhileTheDeviceIsOpening)
{
    StartHeld();
    audio->Music().Command(MediaCommand::Open);
    gate.Release();
    audio.reset();
    EXPECT_EQ(openings.load(), 1);
    EXPECT_TRUE(media.log.isEmpty());
}
