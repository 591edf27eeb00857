/*
 * Parametrised checks over four sound effects. Each built copy must match the committed source
 * byte for byte. It must also parse as 44.1 kHz 16-bit PCM of the listed length, with a peak near
 * -1 dBFS, little DC offset, enough loudness and quiet ends, and it must load into the SDL mixer.
 */
#include "GamedataPaths.h"
#include "SdlAudio.h"
#include "WavData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

struct EffectCase {
    const char* file;
    double min_seconds;
    double max_seconds;
};

const EffectCase kEffects[] = {
    {"cards.wav", 0.6, 1.2},
    {"click_B2.wav", 0.02, 0.25},
    {"click_B1.wav", 0.02, 0.25},
    {"win.wav", 1.5, 3.0},
};

std::string BytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Full scale is 32768, and amplitudes are floored at 1e-9 so that silence gives a large negative
// value instead of the log of zero.
double Dbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0); }

class EffectFile : public testing::TestWithParam<EffectCase> {
protected:
    std::filesystem::path Built() const { return BuiltGamedata() / "sound" / GetParam().file; }
};

TEST_P(EffectFile, IsTheCommittedFileCopiedIntoTheBuild)
{
    const auto copy = BytesOf(Built());
    ASSERT_FALSE(copy.empty()) << Built();
    EXPECT_EQ(copy, BytesOf(SourceGamedata() / "sound" / GetParam().file));
}

TEST_P(EffectFile, IsShortCleanAndNormalisedPcm)
{
    const auto wav = ReadWav(Built());
    ASSERT_TRUE(wav) << Built();
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_EQ(wav->bits, 16);
    ASSERT_TRUE(wav->channels == 1 || wav->channels == 2);
    EXPECT_GE(wav->Seconds(), GetParam().min_seconds);
    EXPECT_LE(wav->Seconds(), GetParam().max_seconds);

    double peak = 0, sum = 0, squares = 0;
    for (std::int16_t s : wav->samples) {
        peak = std::max(peak, std::fabs(double(s)));
        sum += s;
        squares += double(s) * s;
    }
    const double n = double(wav->samples.size());
    EXPECT_NEAR(Dbfs(peak), -1.0, 0.5);
    // The mean sample must stay under 0.2% of full scale, about 65.
    EXPECT_LT(std::fabs(sum / n), 0.002 * 32768) << "DC offset";
    EXPECT_GT(Dbfs(std::sqrt(squares / n)), -30.0) << "too quiet";

    // Both ends sit near zero, so starting or stopping the sound never clicks.
    const std::size_t edge = static_cast<std::size_t>(wav->channels) * 22;  // 0.5 ms
    for (std::size_t i = 0; i < edge; ++i) {
        EXPECT_LT(std::abs(wav->samples[i]), 1000) << "start sample " << i;
        EXPECT_LT(std::abs(wav->samples[wav->samples.size() - 1 - i]), 200) << "end sample " << i;
    }
}

TEST_P(EffectFile, LoadsIntoTheMixer)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen()) << Mix_GetError();
    Mix_Chunk* chunk = Mix_LoadWAV(Built().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // alen counts bytes; the check takes 4 bytes per frame at 44100 Hz and 90% of the minimum
    // length, e.g. cards.wav needs more than 95256 bytes.
    EXPECT_GT(chunk->alen, 44100u * 4 * GetParam().min_seconds * 0.9);
    Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EffectFile, testing::ValuesIn(kEffects), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    return name;
});

}  // namespace
