/*
 * Synthesises the game's sound effects from two parts: Flick, a short burst of band-passed noise
 * with a duller body, and Thump, a pitched low knock mixed with noise. Each effect places these
 * parts into a Stereo buffer with MixInto at times given in seconds, and Finish then trims,
 * removes DC, fades and normalises the result. The fanfare instead mixes instrument notes with a
 * reverb send. MakeEffects renders everything from one fixed-seed Rng in a fixed order, so the
 * output repeats exactly as long as that order and every random draw stay the same.
 */
#include "Effects.h"

#include "Dsp.h"
#include "Instruments.h"
#include "Mastering.h"
#include "Reverb.h"
#include "Rng.h"

#include <cmath>
#include <tuple>

namespace snd {

namespace {

// One card edge snapping past the thumb: a few milliseconds of papery noise.
std::vector<float> Flick(Rng& rng, double centre_hz, double decay, double level)
{
    // The buffer holds eight decay times; by then exp(-8) ≈ 0.0003 leaves the flick inaudible.
    std::vector<float> out(ToFrames(decay * 8.0));
    Biquad band(Biquad::Kind::BandPass, centre_hz, 0.9);
    Biquad soften(Biquad::Kind::LowPass, 9000, 0.7);
    // The same noise sample feeds both a bright band, softened above 9 kHz, and a dull body at
    // half level.
    Biquad body(Biquad::Kind::LowPass, 900, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.0004) * std::exp(-t / decay);
        const auto noise = static_cast<float>(rng.Bipolar());
        out[i] = static_cast<float>(
            level * env * (soften.Process(band.Process(noise)) + 0.5 * body.Process(noise)));
    }
    return out;
}

// Low knock of cards meeting the table.
std::vector<float> Thump(Rng& rng, double hz, double decay, double level)
{
    std::vector<float> out(ToFrames(decay * 7.0));
    Biquad low(Biquad::Kind::LowPass, 1400, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / decay);
        // The pitch starts 50% high and settles to hz within roughly 10 ms, which gives the knock
        // its thud.
        phase += hz * (1.0 + 0.5 * std::exp(-t / 0.01)) / kRate;
        out[i] = static_cast<float>(
            level * env * (Sine(phase) + 0.6 * low.Process(static_cast<float>(rng.Bipolar()))));
    }
    return out;
}

void Finish(Stereo& s, double fade_in, double fade_out)
{
    // Normalising runs last, so the -1 dB peak is set on the final trimmed and faded sound.
    TrimTail(s, 0.01);
    RemoveDc(s);
    FadeEnds(s, fade_in, fade_out);
    NormalizePeak(s, -1.0);
}

Stereo Shuffle(Rng& rng)
{
    Stereo s(ToFrames(1.0));
    // The riffle: two half-decks interleaving, fast in the middle, slower at the edges.
    double t = 0.03;
    int k = 0;
    // The gap between flicks is about 11 ms near x = 0.45. It grows to about 19 ms at the start
    // and 23 ms at the end, plus up to 3 ms of jitter.
    while (t < 0.7) {
        const double x = (t - 0.03) / 0.67;
        // The level rises to 1 at x ≈ 0.42, falls back to 0.45 by x ≈ 0.83, and then stays there
        // because 1.2·x is capped at 1.
        const double level = 0.45 + 0.55 * std::sin(std::numbers::pi * std::min(1.0, x * 1.2));
        // Successive flicks alternate left and right, one per half-deck, with a small random
        // spread.
        const float pan = (k % 2 == 0 ? -0.35f : 0.35f) + static_cast<float>(0.1 * rng.Bipolar());
        MixInto(
            s,
            Flick(rng, rng.Range(2500, 5200), rng.Range(0.003, 0.006), level * rng.Range(0.7, 1.0)),
            ToFrames(t), 1.0f, pan);
        t += 0.011 + 0.01 * std::pow(std::fabs(x - 0.45) * 2.0, 2.0) + rng.Range(0.0, 0.003);
        ++k;
    }
    // Bridging: the cards cascade back together, softer and denser, then square up.
    for (int i = 0; i < 22; ++i) {
        // 22 flicks start at 0.74 s about 6.5 ms apart, and their level falls from 0.35 to about
        // 0.11 for the last one.
        const double at = 0.74 + i * 0.0065 + rng.Range(0.0, 0.002);
        MixInto(s, Flick(rng, rng.Range(1800, 3200), 0.004, 0.35 * (1.0 - i / 30.0)), ToFrames(at),
                1.0f, static_cast<float>(0.2 * rng.Bipolar()));
    }
    MixInto(s, Thump(rng, 150, 0.025, 0.7), ToFrames(0.9), 1.0f, 0.0f);
    Finish(s, 0.002, 0.03);
    return s;
}

Stereo StockTurn(Rng& rng)
{
    Stereo s(ToFrames(0.15));
    // A short slide then the flick as the card turns over.
    std::vector<float> slide(ToFrames(0.05));
    Biquad high(Biquad::Kind::BandPass, 3500, 0.6);
    for (std::size_t i = 0; i < slide.size(); ++i) {
        const double x = double(i) / slide.size();
        slide[i] =
            static_cast<float>(0.25 * x * x * high.Process(static_cast<float>(rng.Bipolar())));
    }
    MixInto(s, slide, ToFrames(0.005), 1.0f, 0.0f);
    MixInto(s, Flick(rng, 2400, 0.009, 1.0), ToFrames(0.05), 1.0f, 0.0f);
    Finish(s, 0.003, 0.02);
    return s;
}

Stereo CardDown(Rng& rng)
{
    Stereo s(ToFrames(0.14));
    MixInto(s, Thump(rng, 190, 0.018, 0.8), ToFrames(0.004), 1.0f, 0.0f);
    MixInto(s, Flick(rng, 3600, 0.003, 0.9), ToFrames(0.004), 1.0f, 0.0f);
    Finish(s, 0.001, 0.02);
    return s;
}

Stereo Fanfare(Rng& rng)
{
    Stereo dry(ToFrames(2.6));
    // The mono send receives every note at 40% of its gain and feeds the reverb.
    std::vector<float> send(dry.Frames());
    auto play = [&](Timbre timbre, double at, double len, int midi, double vel, float gain,
                    float pan) {
        const auto note = RenderNote(timbre, midi, len, vel, rng);
        MixInto(dry, note, ToFrames(at), gain, pan);
        MixInto(send, note, ToFrames(at), gain * 0.4f);
    };
    // A rising call in C major, a short answer, then the full chord.
    const std::vector<std::tuple<double, double, int>> call{{0.00, 0.11, 67}, {0.13, 0.11, 72},
                                                            {0.26, 0.11, 76}, {0.39, 0.32, 79},
                                                            {0.75, 0.11, 76}, {0.88, 1.0, 79}};
    // Each note of the call is doubled an octave lower, at lower velocity and gain, and panned the
    // other way.
    for (auto [at, len, midi] : call) {
        play(Timbre::Brass, at, len, midi, 0.9, 0.5f, 0.1f);
        play(Timbre::Brass, at, len, midi - 12, 0.7, 0.25f, -0.1f);
    }
    for (int midi : {48, 55, 60, 64, 67})
        play(Timbre::Brass, 0.88, 1.0, midi, 0.7, 0.2f, static_cast<float>((midi - 58) / 30.0));
    int step = 0;
    // The celesta arpeggio starts at 0.9 s and steps 70 ms per note.
    for (int midi : {84, 88, 91, 96, 100})
        play(Timbre::Celesta, 0.9 + 0.07 * step++, 0.8, midi, 0.6, 0.25f, 0.3f);
    MixInto(dry, Thump(rng, 65, 0.12, 0.8), ToFrames(0.88), 0.6f, 0.0f);

    // The wet signal is added at 0.8 to the dry mix, then the result is cut to 2.4 s with a
    // half-second fade-out.
    Stereo out = Reverberate(send, {0.6, 0.5}, 0.0);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] = 0.8f * out.left[i] + dry.left[i];
        out.right[i] = 0.8f * out.right[i] + dry.right[i];
    }
    out.Resize(ToFrames(2.4));
    RemoveDc(out);
    FadeEnds(out, 0.002, 0.5);
    NormalizePeak(out, -1.0);
    return out;
}

}  // namespace

std::vector<Effect> MakeEffects()
{
    // A fixed seed makes every build render identical effects. Changing the seed or the call order
    // below changes every sound.
    Rng rng(20240611);
    std::vector<Effect> effects;
    effects.push_back({"cards", false, Shuffle(rng)});
    effects.push_back({"click_B2", true, StockTurn(rng)});
    effects.push_back({"click_B1", true, CardDown(rng)});
    effects.push_back({"win", false, Fanfare(rng)});
    return effects;
}

}  // namespace snd
