// The generator behind src/gamedata: its pieces, and that the committed
// effects are what it makes.
#include "Clock.h"
#include "Effects.h"
#include "GamedataPaths.h"
#include "Harmony.h"
#include "Mastering.h"
#include "Melody.h"
#include "MusicTracks.h"
#include "WavData.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// Writes into a folder of its own, so runs side by side never share files.
class SoundGenerator : public testing::Test {
protected:
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable string; if it fails,
    // the assertion ends SetUp and dir_ stays empty.
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavernix-sounds-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path dir_;
};

TEST_F(SoundGenerator, CommittedEffectsAreWhatItMakes)
{
    const auto effects = snd::MakeEffects();
    // The generator must produce exactly four effects, which also bounds the loop that follows.
    ASSERT_EQ(effects.size(), 4u);
    for (const auto& effect : effects) {
        const auto path = dir_ / (effect.name + ".wav");
        snd::WriteWav(path, effect.sound, effect.mono);
        const auto made = ReadWav(path);
        const auto committed = ReadWav(SourceGamedata() / "sound" / (effect.name + ".wav"));
        // A committed file that is missing or unreadable makes ReadWav return nullopt, which stops
        // this effect here.
        ASSERT_TRUE(made && committed) << effect.name;
        EXPECT_EQ(made->channels, committed->channels) << effect.name;
        // A length mismatch means the committed file no longer matches the generator, so the
        // sample comparison is skipped.
        ASSERT_EQ(made->samples.size(), committed->samples.size())
            << effect.name << ": run tools/sounds/generate";
        // One step of rounding slack: other optimisation levels may round a last bit differently.
        int worst = 0;
        // worst ends as the largest absolute difference between matching samples.
        for (std::size_t i = 0; i < made->samples.size(); ++i)
            worst = std::max(worst, std::abs(made->samples[i] - committed->samples[i]));
        EXPECT_LE(worst, 1) << effect.name << ": run tools/sounds/generate";
    }
}

struct ChordCase {
    const char* text;
    int root;
    std::vector<int> intervals;
};

TEST(Harmony, ParsesRomanNumeralsRelativeToTheTonic)
{
    // The root counts semitones above the tonic, and the intervals count semitones above the root;
    // for example, bVII7 has root 10 and intervals {0, 4, 7, 10}.
    const ChordCase cases[] = {
        {"I", 0, {0, 4, 7}},          {"vi", 9, {0, 3, 7}},       {"IM7", 0, {0, 4, 7, 11}},
        {"V7", 7, {0, 4, 7, 10}},     {"ii7", 2, {0, 3, 7, 10}},  {"bVII7", 10, {0, 4, 7, 10}},
        {"bIIIM7", 3, {0, 4, 7, 11}}, {"iih7", 2, {0, 3, 6, 10}}, {"viio", 11, {0, 3, 6}},
        {"IV6", 5, {0, 4, 7, 9}},     {"Vs7", 7, {0, 5, 7, 10}},  {"#iv", 6, {0, 3, 7}},
    };
    for (const auto& c : cases) {
        const auto bars = snd::ParseProgression(c.text);
        ASSERT_EQ(bars.size(), 1u) << c.text;
        ASSERT_EQ(bars[0].size(), 1u) << c.text;
        EXPECT_EQ(bars[0][0].root, c.root) << c.text;
        EXPECT_EQ(bars[0][0].intervals, c.intervals) << c.text;
    }
    // Spaces separate bars, even when doubled, and commas separate chords within a bar; so ii7,V7
    // is bar 1, whose second chord has root 7.
    const auto bars = snd::ParseProgression("I  ii7,V7 I");
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[1].size(), 2u);
    EXPECT_EQ(bars[1][1].root, 7);
    // The case ii7,,V7 throws because of the empty chord between its two commas.
    for (const char* bad : {"X", "I9", "Vx", "ii7,,V7"})
        EXPECT_THROW(snd::ParseProgression(bad), std::invalid_argument) << bad;
}

TEST(Harmony, VoicingsStayInRangeAndMoveLittle)
{
    const auto bars = snd::ParseProgression("IM7 vi7 ii7 V7 iii7 VI7 IVM7 bVII7");
    std::vector<int> previous;
    for (const auto& bar : bars) {
        const auto& chord = bar.front();
        // Every voice must stay within 52..70 and be a chord tone counted from 63.
        const auto notes = snd::VoiceChord(chord, 63, previous, 52, 70);
        ASSERT_EQ(notes.size(), chord.intervals.size());
        for (int n : notes) {
            EXPECT_GE(n, 52);
            EXPECT_LE(n, 70);
            EXPECT_TRUE(chord.Contains(n - 63)) << n;
        }
        if (!previous.empty()) {
            int moved = 0;
            for (std::size_t i = 0; i < notes.size() && i < previous.size(); ++i)
                moved += std::abs(notes[i] - previous[i]);
            // Voices may move on average three semitones each between bars, so four voices may
            // move 12 semitones in total.
            EXPECT_LE(moved, 3 * static_cast<int>(notes.size())) << "voices jump";
        }
        previous = notes;
    }
}

// Every track's tunes: inside the instrument's range, chord tones on strong
// beats, phrases that follow each other, and the A section comes home.
TEST(Melody, TunesOfEveryTrackFitTheirHarmony)
{
    for (const auto& style : snd::MusicTracks()) {
        // Each style seeds its own generator, so its tunes come out the same on every run.
        snd::Rng rng(style.seed);
        snd::MelodyWriter writer(rng, style.mode, style.tonic, style.beats_per_bar,
                                 style.melody_range);
        // The A section (home true) uses progression_a, and the B section uses progression_b.
        for (const bool home : {true, false}) {
            const auto bars =
                snd::ParseProgression(home ? style.progression_a : style.progression_b);
            const auto tune = writer.Section(bars, home);
            ASSERT_GT(tune.size(), bars.size()) << style.seed;
            double last_end = 0;
            for (const auto& n : tune) {
                EXPECT_GE(n.midi, style.melody_range.low) << style.seed;
                EXPECT_LE(n.midi, style.melody_range.high) << style.seed;
                EXPECT_GE(n.beat, last_end - 1e-9) << style.seed << ": notes overlap";
                last_end = n.beat + n.beats;
                // A note belongs to bar beat / beats_per_bar, and within is 0 only on the
                // downbeat; with 3 beats per bar, beat 6.0 is the downbeat of bar 2.
                const int bar = static_cast<int>(n.beat) / style.beats_per_bar;
                const double within = n.beat - bar * style.beats_per_bar;
                if (within == 0.0) {
                    const auto& chord = bars[static_cast<std::size_t>(bar)].front();
                    EXPECT_TRUE(chord.Contains(n.midi - style.tonic))
                        << style.seed << ": note " << n.midi << " on the downbeat of bar " << bar;
                }
            }
            // The tune may not run past the section, which lasts bars × beats_per_bar beats.
            EXPECT_LE(last_end,
                      double(bars.size() * static_cast<std::size_t>(style.beats_per_bar)) + 1e-9);
            if (home) {
                // A negative difference that is a whole number of octaves still leaves a remainder
                // of 0, so an ending below the tonic also passes.
                EXPECT_EQ((tune.back().midi - style.tonic) % 12, 0)
                    << style.seed << ": does not end on the tonic";
            }
        }
    }
}

TEST(Clock, SwingsOffBeatsAndSlowsDownAtTheEnd)
{
    // With 120 as the first value, a beat lasts half a second and beat 1.5 falls exactly halfway
    // through its beat, at 0.75 s.
    const snd::Clock straight(120, 0.5, 100, 8);
    EXPECT_DOUBLE_EQ(straight.Seconds(1.5), 0.75);
    EXPECT_DOUBLE_EQ(straight.Seconds(8), 4.0);

    // With 0.625, beats still fall on the grid, but the off-beat of beat 2 comes 62.5% of the way
    // through, at 1.3125 s.
    const snd::Clock swung(120, 0.625, 100, 8);
    EXPECT_DOUBLE_EQ(swung.Seconds(2.0), 1.0);
    EXPECT_NEAR(swung.Seconds(2.5), 1.0 + 0.625 * 0.5, 1e-12);

    // From beat 4 on, each beat is at least as long as the one before it, and the last one
    // measured exceeds 1.3 s against a starting beat of 1 s.
    const snd::Clock ending(60, 0.5, 4, 4);
    double previous_length = 1.0;
    for (int beat = 4; beat < 10; ++beat) {
        const double length = ending.Seconds(beat + 1) - ending.Seconds(beat);
        EXPECT_GT(length, previous_length - 1e-12) << beat;
        previous_length = length;
    }
    EXPECT_GT(previous_length, 1.3);
}

TEST(Mastering, LimiterHoldsTheCeilingAndLeavesQuietPassagesAlone)
{
    // Two seconds of a 0.3 sine on both channels, with a 100-sample spike of 1.6 on the left only.
    snd::Stereo s(88200);
    for (std::size_t i = 0; i < s.Frames(); ++i)
        s.left[i] = s.right[i] = 0.3f * static_cast<float>(std::sin(0.05 * double(i)));
    for (std::size_t i = 22000; i < 22100; ++i)
        s.left[i] = 1.6f;
    const snd::Stereo before = s;
    snd::Limit(s, -1.0);
    // A ceiling of -1 dB is 10^(-1/20), about 0.891 in linear terms.
    EXPECT_LE(snd::PeakOf(s), std::pow(10.0, -1.0 / 20.0) + 1e-6);
    // Samples far from the spike must keep their level within 1e-3.
    for (std::size_t i : {100, 1000, 80000, 88000})
        EXPECT_NEAR(s.left[i], before.left[i], 1e-3) << i;
    // The middle of the spike must be pulled down below 0.9.
    EXPECT_LT(s.left[22050], 0.9f);
}

}  // namespace
