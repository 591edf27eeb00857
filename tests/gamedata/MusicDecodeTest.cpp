// Plays every track through SDL_mixer on the disk driver (faster than real
// time) and listens to what comes out of the mixer.
#include "ChromaSequence.h"
#include "GamedataPaths.h"
#include "SdlAudio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// Shared by the post-mix callback, which appends each mixed buffer, and Decode, which clears it
// before a track and returns a copy once the track has finished.
std::vector<std::int16_t> g_captured;
// Atomic because the music-finished hook sets it while Decode's wait loop polls it.
std::atomic<bool> g_finished{false};

// len counts bytes, so a buffer holds len / 2 interleaved 16-bit values; for example, 2048 stereo
// frames arrive as 8192 bytes and append 4096 samples.
void Capture(void*, Uint8* stream, int len)
{
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    g_captured.insert(g_captured.end(), samples, samples + len / 2);
}

void Finished() { g_finished = true; }

// Interleaved stereo as the mixer outputs it.
std::vector<std::int16_t> Decode(const std::filesystem::path& path)
{
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music)
        return {};
    g_captured.clear();
    // Room for 125 seconds of 44.1 kHz stereo (11,025,000 samples), so appends during playback
    // need not reallocate.
    g_captured.reserve(44100 * 2 * 125);
    g_finished = false;
    // Both callbacks go in before playback starts, so neither the first buffer nor the end of the
    // track is missed.
    Mix_HookMusicFinished(Finished);
    Mix_SetPostMix(Capture, nullptr);
    Mix_PlayMusic(music, 0);
    // Waits at most 60,000 ms of wall-clock time in 5 ms steps; if the hook has not fired by then,
    // the track counts as unfinished.
    for (int waited = 0; !g_finished && waited < 60'000; waited += 5)
        SDL_Delay(5);
    // The callbacks are removed before the music is freed, so nothing more is appended once Decode
    // returns.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_FreeMusic(music);
    // An unfinished or unloadable track comes back empty, and the size assertions in the tests
    // report that.
    return g_finished ? g_captured : std::vector<std::int16_t>{};
}

// Mean square over [from, to) relative to full scale, in dB, so to must exceed from; a constant
// 3277 gives about -20 dB, and the 1e-9 floor turns silence into -90 dB rather than the log of
// zero.
double RmsDb(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return 10.0 * std::log10(std::max(sum / double(to - from), 1e-9) / (32768.0 * 32768.0));
}

class DecodedMusic : public testing::Test {
protected:
    // Each track is decoded once for the whole suite; if audio does not open, tracks_ stays empty
    // and SetUp fails every test.
    static void SetUpTestSuite()
    {
        audio_ = std::make_unique<SdlAudio>();
        if (!audio_->IsOpen())
            return;
        for (const auto& name : MusicNames())
            tracks_[name] = Decode(BuiltGamedata() / "music" / name);
    }
    static void TearDownTestSuite() { audio_.reset(); }

    void SetUp() override { ASSERT_TRUE(audio_->IsOpen()) << Mix_GetError(); }

    static std::unique_ptr<SdlAudio> audio_;
    static std::map<std::string, std::vector<std::int16_t>> tracks_;
};

std::unique_ptr<SdlAudio> DecodedMusic::audio_;
std::map<std::string, std::vector<std::int16_t>> DecodedMusic::tracks_;

TEST_F(DecodedMusic, EveryTrackIsAudibleWithoutClipping)
{
    for (const auto& [name, pcm] : tracks_) {
        // 5,292,000 samples is 60 seconds of interleaved stereo.
        ASSERT_GT(pcm.size(), 44100u * 2 * 60) << name << " did not play to its end";
        EXPECT_GT(RmsDb(pcm, 0, pcm.size()), -24.0) << name;
        const auto clipped = std::count_if(pcm.begin(), pcm.end(),
                                           [](std::int16_t s) { return std::abs(s) >= 32767; });
        EXPECT_LT(clipped, 10) << name;
        // Every ten-second stretch before the ending has something playing.
        for (std::size_t at = 0; at + 44100 * 2 * 10 < pcm.size() - 44100 * 2 * 6;
             at += 44100 * 2 * 10)
            EXPECT_GT(RmsDb(pcm, at, at + 44100 * 2 * 10), -35.0)
                << name << " near " << at / 88200 << " s";
    }
}

TEST_F(DecodedMusic, EndsFadeAwayGently)
{
    // 44100 interleaved values are 22050 stereo frames, which is half a second.
    constexpr std::size_t half_second = 44100;
    for (const auto& [name, pcm] : tracks_) {
        ASSERT_GT(pcm.size(), 44100u * 2 * 20) << name;
        // The mixer pads the final buffer with silence; find where the music stops.
        std::size_t end = pcm.size();
        // Trailing exact zeros are skipped, so the fade checks measure the music and not the
        // padding.
        while (end > 0 && pcm[end - 1] == 0)
            --end;
        const double body = RmsDb(pcm, 0, end);
        // The last half-second must sit 30 dB below the whole track's level.
        EXPECT_LT(RmsDb(pcm, end - half_second, end), body - 30.0) << name << " stops abruptly";
        // The stretch from 2.5 s to 2 s before the end must already be 3 dB down.
        EXPECT_LT(RmsDb(pcm, end - 5 * half_second, end - 4 * half_second), body - 3.0)
            << name << " does not fade";
        EXPECT_LT(std::abs(pcm[0]), 1000) << name << " starts with a click";
    }
}

TEST_F(DecodedMusic, TracksHaveDistinctPitchProfiles)
{
    std::map<std::string, std::vector<double>> profiles;
    for (const auto& [name, pcm] : tracks_) {
        std::vector<float> mono(pcm.size() / 2);
        for (std::size_t i = 0; i < mono.size(); ++i)
            mono[i] = (pcm[2 * i] + pcm[2 * i + 1]) / 65536.0f;
        profiles[name] = ChromaSequence(mono, 44100, 5.0, 12);
    }
    // Each unordered pair is compared once, so eleven tracks make 55 comparisons.
    for (auto a = profiles.begin(); a != profiles.end(); ++a)
        for (auto b = std::next(a); b != profiles.end(); ++b)
            EXPECT_LT(Cosine(a->second, b->second), 0.9) << a->first << " and " << b->first;
}

}  // namespace
