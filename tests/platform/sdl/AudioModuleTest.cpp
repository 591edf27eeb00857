#include "AudioTestSupport.h"
#include "platform/LateAudio.h"
#include "platform/Modules.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace audiotest;

// The sound stack as the game wires it: its module, loaded from beside the executable on a
// thread of its own, plays the tune asked for before it was open, on SDL's disk driver.
TEST(AudioModule, TheGamesDevicePlaysThroughItsModule)
{
    DiskAudioEnv env;
    const QString wav = env.Path("tune.wav");
    const QString mp3 = env.Path("tune.mp3");
    ASSERT_TRUE(WriteWav(wav, Sine(0.5, 110, 8000)));
    ASSERT_TRUE(EncodeMp3(wav, mp3));

    LateAudio audio(OpenAudioModule);
    MediaPlayer& music = audio.Music();
    music.SetFileName(mp3);
    music.Command(MediaCommand::Open);
    music.Command(MediaCommand::Play);
    audio.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.Length() > 0; }, 60000));
    EXPECT_NEAR(music.Length(), 500, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() == music.Length(); }, 60000));
    // Heard, not only counted: the device wrote sounding samples.
    EXPECT_TRUE(WaitUntil([&] {
        const auto out = ReadDiskOutput(env.Output());
        return std::any_of(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    }));
}
