/*
 * Checks that SdlAudio opens the driver named by SDL_AUDIODRIVER. When that driver is missing or
 * its device won't open, it must fall back to SDL's silent dummy driver, on which effects and
 * music still run. The fallback case sets the environment itself, then opens a disk device again
 * to show the choice is made per device.
 */
#include "platform/sdl/SdlAudio.h"

#include "AudioTestSupport.h"
#include "platform/sdl/SdlMediaPlayer.h"
#include "platform/sdl/SdlSoundPlayer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <ostream>

using namespace audiotest;

namespace {

TEST(SdlAudioTest, OpensTheRequestedDriver)
{
    DiskAudioEnv env;
    SdlAudio audio;
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.Driver(), "disk");
    // A non-empty output file shows the disk device is really writing.
    EXPECT_TRUE(WaitUntil([&] { return FileSize(env.Output()) > 0; }));
}

struct BrokenDevice {
    const char* name;
    const char* driver;
    const char* disk_file;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const BrokenDevice& device, std::ostream* os) { *os << device.name; }

class SdlAudioFallbackTest : public testing::TestWithParam<BrokenDevice> {};

// Both ways a desktop without sound shows up: the driver itself is missing, or it
// loads but its device will not open.
INSTANTIATE_TEST_SUITE_P(, SdlAudioFallbackTest,
                         testing::Values(BrokenDevice{"UnknownDriver", "nonexistent", nullptr},
                                         BrokenDevice{"DeviceWillNotOpen", "disk",
                                                      "/nonexistent-folder/out.raw"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SdlAudioFallbackTest, FallsBackToSilentDummyDriver)
{
    QTemporaryDir dir;
    const QString beep = dir.filePath("beep.wav");
    const QString wav = dir.filePath("tune.wav");
    const QString mp3 = dir.filePath("tune.mp3");
    ASSERT_TRUE(WriteWav(beep, Square(0.1, 16000)));
    ASSERT_TRUE(WriteWav(wav, Sine(0.5, 110, 8000)));
    ASSERT_TRUE(EncodeMp3(wav, mp3));

    qputenv("SDL_AUDIODRIVER", GetParam().driver);
    if (GetParam().disk_file)
        qputenv("SDL_DISKAUDIOFILE", GetParam().disk_file);
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.IsOpen());
        EXPECT_EQ(audio.Driver(), "dummy");

        SdlSoundPlayer sounds(audio);
        sounds.Play(beep);
        // One mixer channel is busy with the beep, though nothing is heard.
        EXPECT_EQ(Mix_Playing(-1), 1);
        SdlMediaPlayer music(audio);
        music.SetFileName(mp3);
        music.Command(MediaCommand::Open);
        EXPECT_GT(music.Length(), 0);
        music.Command(MediaCommand::Play);
        // The music position still advances to its length without a real output.
        EXPECT_TRUE(WaitUntil([&] { return music.Position() == music.Length(); }));
    }
    qunsetenv("SDL_DISKAUDIOFILE");

    // The fallback must not stick: the next device honours SDL_AUDIODRIVER again.
    DiskAudioEnv env;
    SdlAudio audio;
    EXPECT_EQ(audio.Driver(), "disk");
}

}  // namespace
