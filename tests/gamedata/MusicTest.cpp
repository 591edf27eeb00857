/*
 * Checks the music tracks as files, without depending on how they sound. The suite reads the bytes
 * of every built copy once into bytes_, and all three tests share that map. The tests compare
 * those bytes with the committed originals and bound their combined size. They also open each
 * track through SDL_mixer to check its type and duration. A file that cannot be read comes back as
 * an empty string, which the first test reports by name.
 */
#include "GamedataPaths.h"
#include "SdlAudio.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace {

std::string BytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class MusicFiles : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const auto& name : MusicNames())
            bytes_[name] = BytesOf(BuiltGamedata() / "music" / name);
    }
    static std::map<std::string, std::string> bytes_;
};

std::map<std::string, std::string> MusicFiles::bytes_;

TEST_F(MusicFiles, ElevenCommittedTracksAreCopiedIntoTheBuild)
{
    for (const auto& name : MusicNames()) {
        EXPECT_FALSE(bytes_[name].empty()) << name;
        EXPECT_EQ(bytes_[name], BytesOf(SourceGamedata() / "music" / name)) << name;
    }
}

TEST_F(MusicFiles, TogetherStayUnderTwelveMegabytes)
{
    std::size_t total = 0;
    for (const auto& [name, bytes] : bytes_)
        total += bytes.size();
    // The lower bound is 11 × 200,000 = 2,200,000 bytes.
    EXPECT_GT(total, 11u * 200'000) << "suspiciously small for eleven minute-long tracks";
    EXPECT_LT(total, 12'000'000u);
}

TEST_F(MusicFiles, DecodeAsMp3OfOneToTwoMinutesEachAndAllDiffer)
{
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen()) << Mix_GetError();
    std::map<std::string, double> seconds;
    for (const auto& name : MusicNames()) {
        const auto path = BuiltGamedata() / "music" / name;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        // A track that fails to load stops the test here, because the following lines would use a
        // null pointer.
        ASSERT_NE(music, nullptr) << name << ": " << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << name;
        seconds[name] = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        EXPECT_GE(seconds[name], 60.0) << name;
        EXPECT_LE(seconds[name], 120.0) << name;
    }
    for (auto a = seconds.begin(); a != seconds.end(); ++a)
        for (auto b = std::next(a); b != seconds.end(); ++b) {
            EXPECT_NE(bytes_[a->first], bytes_[b->first]) << a->first << " and " << b->first;
            // Any two tracks must differ in length by more than a quarter of a second, as well as
            // in their bytes.
            EXPECT_GT(std::fabs(a->second - b->second), 0.25) << a->first << " and " << b->first;
        }
}

}  // namespace
