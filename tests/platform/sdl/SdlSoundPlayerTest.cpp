/*
 * Plays effects through SdlSoundPlayer on SDL's disk driver, then reads back the written samples
 * to count how many came out at each amplitude. Square waves make every sample exactly ±kLoud or
 * ±kQuiet. The counts therefore show whether an effect played in full, was cut off, was mixed with
 * another or came from the cache.
 */
#include "platform/sdl/SdlSoundPlayer.h"

#include "AudioTestSupport.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMediaPlayer.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace audiotest;

namespace {

constexpr std::int16_t kLoud = 16000;
constexpr std::int16_t kQuiet = 4000;
constexpr double kBeepSeconds = 0.2;
// 0.2 s at 44100 Hz gives 8820 frames per full beep.
const qint64 kBeepFrames = static_cast<qint64>(kBeepSeconds * kRate);

class SdlSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        audio_.emplace();
        ASSERT_EQ(audio_->Driver(), "disk");
        player_.emplace(*audio_);
        beep_ = env_.Path("beep.wav");
        ASSERT_TRUE(WriteWav(beep_, Square(kBeepSeconds, kLoud)));
    }

    bool EffectDone() const
    {
        // Mix_Playing(-1) counts all channels, so zero means no effect is still sounding.
        return WaitUntil([] { return Mix_Playing(-1) == 0; });
    }

    // Closes the device so the whole output is on disk.
    std::vector<std::int16_t> Finish()
    {
        player_.reset();
        audio_.reset();
        return ReadDiskOutput(env_.Output());
    }

    DiskAudioEnv env_;
    std::optional<SdlAudio> audio_;
    std::optional<SdlSoundPlayer> player_;
    QString beep_;
};

TEST_F(SdlSoundPlayerTest, PlaysEffectOnceInFull)
{
    player_->Play(beep_);
    ASSERT_TRUE(EffectDone());
    const auto out = Finish();
    EXPECT_EQ(CountFrames(out, kLoud), kBeepFrames);
}

TEST_F(SdlSoundPlayerTest, NewEffectCutsOffThePreviousOne)
{
    const QString long_effect = env_.Path("long.wav");
    const auto long_samples = Square(10, kQuiet);
    ASSERT_TRUE(WriteWav(long_effect, long_samples));

    player_->Play(long_effect);
    // Waits until the long effect is audibly under way, so the beep cuts it off mid-play.
    ASSERT_TRUE(WaitUntil([&] { return CountFrames(ReadDiskOutput(env_.Output()), kQuiet) > 0; }));
    player_->Play(beep_);
    ASSERT_TRUE(EffectDone());
    const auto out = Finish();

    const qint64 quiet = CountFrames(out, kQuiet);
    EXPECT_GT(quiet, 0);
    EXPECT_LT(quiet, static_cast<qint64>(long_samples.size()));
    EXPECT_EQ(CountFrames(out, kLoud), kBeepFrames);
    const auto sounding =
        std::count_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    // Mixed samples would sum to ±20000 or ±12000: still sounding, but counted as neither
    // amplitude.
    EXPECT_EQ(sounding, quiet + kBeepFrames) << "the two effects were mixed";
}

TEST_F(SdlSoundPlayerTest, KeepsLoadedEffectsCached)
{
    player_->Play(beep_);
    ASSERT_TRUE(EffectDone());
    // The same path is rewritten at the quiet amplitude; a cached effect still plays loud.
    ASSERT_TRUE(WriteWav(beep_, Square(kBeepSeconds, kQuiet)));
    player_->Play(beep_);
    ASSERT_TRUE(EffectDone());
    const auto out = Finish();
    // Two full loud beeps, 17640 frames, and nothing from the rewritten file.
    EXPECT_EQ(CountFrames(out, kLoud), 2 * kBeepFrames);
    EXPECT_EQ(CountFrames(out, kQuiet), 0);
}

TEST_F(SdlSoundPlayerTest, UnloadableFilesPlayNothing)
{
    const QString empty = env_.Path("empty.wav");
    const QString text = env_.Path("text.wav");
    const QString truncated = env_.Path("truncated.wav");
    ASSERT_TRUE(WriteBytes(empty, {}));
    ASSERT_TRUE(WriteBytes(text, "not a sound at all"));
    // A file that stops after 16 bytes, inside the header.
    ASSERT_TRUE(WriteBytes(truncated, QByteArray("RIFF\x24\x10\x00\x00WAVEfmt ", 16)));

    for (const QString& path : {env_.Path("missing.wav"), empty, text, truncated, env_.Path("")}) {
        SCOPED_TRACE(path.toStdString());
        player_->Play(path);
        EXPECT_EQ(Mix_Playing(-1), 0);
        // Played again so that a path which failed once also fails quietly the second time.
        player_->Play(path);
    }
    player_->Play(beep_);
    ASSERT_TRUE(EffectDone());
    const auto out = Finish();
    const auto sounding =
        std::count_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    // Only the final beep sounded; none of the bad files added samples.
    EXPECT_EQ(sounding, kBeepFrames);
    EXPECT_EQ(CountFrames(out, kLoud), kBeepFrames);
}

TEST_F(SdlSoundPlayerTest, EffectSoundsOverPlayingMusic)
{
    const QString wav = env_.Path("tune.wav");
    const QString mp3 = env_.Path("tune.mp3");
    ASSERT_TRUE(WriteWav(wav, Sine(20, 110, 8000)));
    ASSERT_TRUE(EncodeMp3(wav, mp3));
    SdlMediaPlayer music(*audio_);
    music.SetFileName(mp3);
    music.Command(MediaCommand::Open);
    music.Command(MediaCommand::Play);
    ASSERT_TRUE(WaitUntil([&] { return music.Position() > 1000; }));

    player_->Play(beep_);
    ASSERT_TRUE(EffectDone());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    music.Command(MediaCommand::Close);
    const auto out = Finish();
    const auto peak = std::max_element(out.begin(), out.end(), [](std::int16_t a, std::int16_t b) {
        return std::abs(a) < std::abs(b);
    });
    ASSERT_NE(peak, out.end());
    // The beep alone peaks at 16000 and the tune near 8000, so a peak above 20000 needs both
    // sounding at once.
    EXPECT_GT(std::abs(*peak), kLoud + 4000) << "effect and music were not mixed together";
}

}  // namespace
