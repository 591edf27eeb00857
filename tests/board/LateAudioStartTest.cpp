/*
 * Builds the window the way main() wires it: a LateAudio whose device is made by a factory that an
 * OpeningGate holds, and an AfterFirstExpose hook that starts that audio. The gate lets the test
 * stop the device opening part-way, check that the window is already showing and silent, then
 * release it and check that track 01 and the deal sound follow.
 */
#include "platform/AfterFirstExpose.h"
#include "platform/LateAudio.h"
#include "support/FakeAudioDevice.h"
#include "support/GameFixture.h"

#include <optional>

// Start-up as main() wires it: the sound stack opens once the first window shows, and the
// window does not wait for it.
class LateAudioStartTest : public GameFixture {
protected:
    // The gate is released first, so a device creation held by it can finish; the form, which was
    // built from audio's Sound and Music, goes before the audio object.
    void TearDown() override
    {
        gate.Release();
        form.reset();
        after_expose.reset();
        audio.reset();
    }

    OpeningGate gate;
    std::optional<LateAudio> audio;
    std::optional<AfterFirstExpose> after_expose;
};

TEST_F(LateAudioStartTest, TheWindowShowsWhileTheAudioIsStillOpening)
{
    // Creating the fake device blocks inside the gate until Release, and gate.Started reports that
    // creation has begun.
    audio.emplace(gate.Hold([this] { return std::make_unique<FakeAudioDevice>(sound, media); }));
    after_expose.emplace([this] { audio->Start(); });
    form = std::make_unique<Form1>(
        GameServices{dialogs, audio->Sound(), audio->Music(), http, opener, random, app_dir.path(),
                     QStringLiteral("http://records.test/"), QString(), QString(), [] {}});
    form->Form_Load();
    // With the status timer off, only the hand-made MMC1_StatusUpdate call below reaches the
    // playlist.
    form->mmc1_status.SetEnabled(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return gate.Started(); }, 60000));
    // A status notification meanwhile does not skip track 01.
    form->MMC1_StatusUpdate();
    EXPECT_TRUE(media.log.isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());

    gate.Release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !media.log.isEmpty(); }, 60000));
    EXPECT_EQ(media.log,
              (QStringList{"file:" + app_dir.path() + "/gamedata/music/01.mp3", "open", "play"}));
    EXPECT_EQ(form->playlist.Cur_Track, 1);
    EXPECT_EQ(SoundNames(), QStringList{"cards.wav"});
}
