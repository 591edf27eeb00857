/*
 * Drives SdlMediaPlayer through open, play, stop and close on SDL's disk driver, using a 20-second
 * mp3 encoded once per suite, and checks Position and Length after each command. Each test gets a
 * fresh DiskAudioEnv, SdlAudio and player. Members are declared in that order, so the player is
 * destroyed first and the device closes before the environment is restored. Where timing alone
 * can't prove a point, Finish closes everything and the written samples are examined.
 */
#include "platform/sdl/SdlMediaPlayer.h"

#include "AudioTestSupport.h"
#include "platform/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace audiotest;

namespace {

constexpr qint64 kTuneMs = 20000;
// Disk output is stereo 16-bit: 4 bytes per frame, so 176400 bytes per second.
constexpr qint64 kBytesPerSecond = kRate * 4;

class SdlMediaPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite, so every test shares one encoded tune.
        files_ = std::make_unique<QTemporaryDir>();
        const QString wav = files_->filePath("tune.wav");
        ASSERT_TRUE(WriteWav(wav, Sine(kTuneMs / 1000.0, 110, 8000)));
        ASSERT_TRUE(EncodeMp3(wav, Tune()));
    }
    static void TearDownTestSuite() { files_.reset(); }
    static QString Tune() { return files_->filePath("tune.mp3"); }

    void SetUp() override
    {
        audio_.emplace();
        // Fails early if the environment didn't select the disk driver, since the output checks
        // depend on its file.
        ASSERT_EQ(audio_->Driver(), "disk");
        player_.emplace(*audio_);
    }

    void OpenTune()
    {
        player_->SetFileName(Tune());
        player_->Command(MediaCommand::Open);
        ASSERT_GT(player_->Length(), 0);
    }

    bool Reaches(qint64 ms)
    {
        return WaitUntil([&] { return player_->Position() >= ms; });
    }

    bool AtEnd()
    {
        // Exact equality: the end counts only when Position reports the full Length.
        return WaitUntil([&] { return player_->Position() == player_->Length(); });
    }

    // Lets the device write this much more output, in seconds of sound.
    bool LetRun(qint64 seconds)
    {
        // For example, 10 seconds means waiting for 1764000 more bytes beyond the current size.
        const qint64 target = FileSize(env_.Output()) + seconds * kBytesPerSecond;
        return WaitUntil([&] { return FileSize(env_.Output()) > target; });
    }

    std::vector<std::int16_t> Finish()
    {
        // The player goes before the device, so all output is written out before the file is read.
        player_.reset();
        audio_.reset();
        return ReadDiskOutput(env_.Output());
    }

    static inline std::unique_ptr<QTemporaryDir> files_;
    DiskAudioEnv env_;
    std::optional<SdlAudio> audio_;
    std::optional<SdlMediaPlayer> player_;
};

TEST_F(SdlMediaPlayerTest, PlayedTrackEndsAtItsLength)
{
    OpenTune();
    EXPECT_NEAR(player_->Length(), kTuneMs, 50);
    EXPECT_EQ(player_->Position(), 0);

    player_->Command(MediaCommand::Play);
    ASSERT_TRUE(AtEnd());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_NEAR(player_->Length(), kTuneMs, 50);

    // Playing a finished track starts it over, and its end is noticed again.
    player_->Command(MediaCommand::Play);
    EXPECT_LT(player_->Position(), kTuneMs / 2);
    EXPECT_TRUE(AtEnd());
}

TEST_F(SdlMediaPlayerTest, StopPausesInSilenceAndPlayResumes)
{
    OpenTune();
    player_->Command(MediaCommand::Play);
    ASSERT_TRUE(Reaches(5000));
    player_->Command(MediaCommand::Stop);
    const qint64 stopped_at = player_->Position();
    EXPECT_EQ(Mix_PausedMusic(), 1);

    // Ten seconds of output while paused; a position that kept moving would fail the next check.
    ASSERT_TRUE(LetRun(10));
    EXPECT_EQ(player_->Position(), stopped_at);
    player_->Command(MediaCommand::Play);
    EXPECT_GE(player_->Position(), stopped_at);
    ASSERT_TRUE(AtEnd());
    const auto out = Finish();

    // Between the first and last sounding frame: the track once, plus one long silence.
    const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    const auto last =
        std::find_if(out.rbegin(), out.rend(), [](std::int16_t s) { return s != 0; }).base();
    ASSERT_LT(first, last);
    qint64 longest_silence = 0;
    qint64 run = 0;
    for (auto it = first; it != last; ++it) {
        run = *it == 0 ? run + 1 : 0;
        longest_silence = std::max(longest_silence, run);
    }
    // The 10-second pause must show up as one unbroken run of zero samples, allowing a second of
    // slack.
    EXPECT_GT(longest_silence, 9 * kRate);
    // The span minus the pause, in ms: e.g. a 30 s span with a 10 s pause gives 20000, the track's
    // length, if it resumed without skipping or repeating.
    const qint64 sounding_ms = (last - first - longest_silence) * 1000 / kRate;
    EXPECT_NEAR(sounding_ms, kTuneMs, 300) << "the track did not resume where it stopped";
}

TEST_F(SdlMediaPlayerTest, DeliberateStopAndCloseAreNotTakenForTheEnd)
{
    OpenTune();
    player_->Command(MediaCommand::Play);
    ASSERT_TRUE(Reaches(1000));
    player_->Command(MediaCommand::Stop);
    // Runs 25 seconds, longer than the whole tune, so a stop mistaken for playback would already
    // have reached the end.
    ASSERT_TRUE(LetRun(kTuneMs / 1000 + 5));
    EXPECT_LT(player_->Position(), player_->Length());

    player_->Command(MediaCommand::Play);
    player_->Command(MediaCommand::Close);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Close leaves nothing loaded, so Length drops to 0.
    EXPECT_EQ(player_->Length(), 0);
    player_->Command(MediaCommand::Open);
    EXPECT_EQ(player_->Position(), 0);
    EXPECT_GT(player_->Length(), 0);
    player_->Command(MediaCommand::Play);
    EXPECT_LT(player_->Position(), kTuneMs / 2);
    EXPECT_TRUE(AtEnd());
}

TEST_F(SdlMediaPlayerTest, UnloadableFileLeavesDeviceClosed)
{
    const QString empty = env_.Path("empty.mp3");
    const QString text = env_.Path("text.mp3");
    ASSERT_TRUE(WriteBytes(empty, {}));
    ASSERT_TRUE(WriteBytes(text, QByteArray("definitely not music\n").repeated(200)));

    // A missing file, an empty one, a text file and no name at all.
    for (const QString& path : {env_.Path("missing.mp3"), empty, text, QString()}) {
        SCOPED_TRACE(path.toStdString());
        // The tune plays first in each round, so a failed Open must also end the previous track.
        OpenTune();
        player_->Command(MediaCommand::Play);
        ASSERT_TRUE(Reaches(1000));

        player_->SetFileName(path);
        player_->Command(MediaCommand::Open);
        EXPECT_EQ(player_->Length(), 0);
        EXPECT_EQ(player_->Position(), 0);
        player_->Command(MediaCommand::Play);
        // Commands on a file that failed to open change nothing.
        player_->Command(MediaCommand::Stop);
        player_->Command(MediaCommand::Play);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(player_->Position(), 0);
        EXPECT_EQ(player_->Length(), 0);
    }
}

TEST_F(SdlMediaPlayerTest, EachCommandDoesItsOneThing)
{
    player_->SetFileName(Tune());
    player_->Command(MediaCommand::Open);
    EXPECT_GT(player_->Length(), 0);
    player_->Command(MediaCommand::Play);
    ASSERT_TRUE(Reaches(1000));
    player_->Command(MediaCommand::Stop);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    const qint64 stopped_at = player_->Position();
    // A second Stop leaves the music paused instead of toggling it back on.
    player_->Command(MediaCommand::Stop);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(player_->Position(), stopped_at);

    player_->Command(MediaCommand::Close);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(player_->Length(), 0);
}

}  // namespace
