/*
 * Synthesises the card-game effects from filtered noise, a pitch-dropping sine and instrument
 * notes. Each effect is built in its own Stereo buffer, then trimmed, faded and peak-normalised.
 * makeEffects calls the generators in a fixed order on one seeded Rng, so each effect's random
 * draws depend on those made before it, and reordering changes every later sound.
 */
#include "effects.h"

#include "dsp.h"
#include "instruments.h"
#include "mastering.h"
#include "reverb.h"
#include "rng.h"

#include <cmath>
#include <tuple>

namespace snd {

namespace {

// One card edge snapping past the thumb: a few milliseconds of papery noise.
std::vector<float> flick(Rng& rng, double centreHz, double decay, double level)
{
    // The buffer lasts eight decay constants, so the tail has fallen to e^-8. The envelope rises
    // over 0.4 ms, then mixes band-passed, softened noise with half as much low-passed body.
    std::vector<float> out(toFrames(decay * 8.0));
    Biquad band(Biquad::Kind::BandPass, centreHz, 0.9);
    Biquad soften(Biquad::Kind::LowPass, 9000, 0.7);
    Biquad body(Biquad::Kind::LowPass, 900, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.0004) * std::exp(-t / decay);
        const auto noise = static_cast<float>(rng.bipolar());
        out[i] = static_cast<float>(
            level * env * (soften.process(band.process(noise)) + 0.5 * body.process(noise)));
    }
    return out;
}

// Low knock of cards meeting the table.
std::vector<float> thump(Rng& rng, double hz, double decay, double level)
{
    // A sine that starts 50% above hz and settles within a few tens of milliseconds, plus
    // low-passed noise, under a 1 ms attack and exponential decay.
    std::vector<float> out(toFrames(decay * 7.0));
    Biquad low(Biquad::Kind::LowPass, 1400, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / decay);
        phase += hz * (1.0 + 0.5 * std::exp(-t / 0.01)) / kRate;
        out[i] = static_cast<float>(
            level * env * (sine(phase) + 0.6 * low.process(static_cast<float>(rng.bipolar()))));
    }
    return out;
}

// Trims before fading so the fade-out ends at the trimmed end, and normalises last so the peak is
// set on the faded signal.
void finish(Stereo& s, double fadeIn, double fadeOut)
{
    trimTail(s, 0.01);
    removeDc(s);
    fadeEnds(s, fadeIn, fadeOut);
    normalizePeak(s, -1.0);
}

Stereo shuffle(Rng& rng)
{
    Stereo s(toFrames(1.0));
    // The riffle: two half-decks interleaving, fast in the middle, slower at the edges.
    double t = 0.03;
    int k = 0;
    // x runs 0..1 across the riffle. Gaps are about 19 ms at the start, 11 ms near x 0.45 and 23
    // ms at the end, plus up to 3 ms of jitter. Level peaks at 1.0 near x 0.42 and drops back to
    // 0.45 from x 0.83 on, with flicks alternating sides.
    while (t < 0.7) {
        const double x = (t - 0.03) / 0.67;
        const double level = 0.45 + 0.55 * std::sin(std::numbers::pi * std::min(1.0, x * 1.2));
        const float pan = (k % 2 == 0 ? -0.35f : 0.35f) + static_cast<float>(0.1 * rng.bipolar());
        mixInto(
            s,
            flick(rng, rng.range(2500, 5200), rng.range(0.003, 0.006), level * rng.range(0.7, 1.0)),
            toFrames(t), 1.0f, pan);
        t += 0.011 + 0.01 * std::pow(std::fabs(x - 0.45) * 2.0, 2.0) + rng.range(0.0, 0.003);
        ++k;
    }
    // Bridging: the cards cascade back together, softer and denser, then square up.
    for (int i = 0; i < 22; ++i) {
        // 22 flicks about 6.5 ms apart from 0.74 s, with level falling linearly, followed by the
        // thump at 0.9 s.
        const double at = 0.74 + i * 0.0065 + rng.range(0.0, 0.002);
        mixInto(s, flick(rng, rng.range(1800, 3200), 0.004, 0.35 * (1.0 - i / 30.0)), toFrames(at),
                1.0f, static_cast<float>(0.2 * rng.bipolar()));
    }
    mixInto(s, thump(rng, 150, 0.025, 0.7), toFrames(0.9), 1.0f, 0.0f);
    finish(s, 0.002, 0.03);
    return s;
}

Stereo stockTurn(Rng& rng)
{
    Stereo s(toFrames(0.15));
    // A short slide then the flick as the card turns over.
    std::vector<float> slide(toFrames(0.05));
    Biquad high(Biquad::Kind::BandPass, 3500, 0.6);
    for (std::size_t i = 0; i < slide.size(); ++i) {
        // Noise level rises quadratically over the 50 ms slide, and the flick starts where the
        // slide ends.
        const double x = double(i) / slide.size();
        slide[i] =
            static_cast<float>(0.25 * x * x * high.process(static_cast<float>(rng.bipolar())));
    }
    mixInto(s, slide, toFrames(0.005), 1.0f, 0.0f);
    mixInto(s, flick(rng, 2400, 0.009, 1.0), toFrames(0.05), 1.0f, 0.0f);
    finish(s, 0.003, 0.02);
    return s;
}

Stereo cardDown(Rng& rng)
{
    Stereo s(toFrames(0.14));
    mixInto(s, thump(rng, 190, 0.018, 0.8), toFrames(0.004), 1.0f, 0.0f);
    mixInto(s, flick(rng, 3600, 0.003, 0.9), toFrames(0.004), 1.0f, 0.0f);
    finish(s, 0.001, 0.02);
    return s;
}

Stereo fanfare(Rng& rng)
{
    Stereo dry(toFrames(2.6));
    std::vector<float> send(dry.frames());
    // Each note goes to the dry mix with its pan, and to the mono reverb send at 40% of its gain.
    auto play = [&](Timbre timbre, double at, double len, int midi, double vel, float gain,
                    float pan) {
        const auto note = renderNote(timbre, midi, len, vel, rng);
        mixInto(dry, note, toFrames(at), gain, pan);
        mixInto(send, note, toFrames(at), gain * 0.4f);
    };
    // A rising call in C major, a short answer, then the full chord.
    const std::vector<std::tuple<double, double, int>> call{{0.00, 0.11, 67}, {0.13, 0.11, 72},
                                                            {0.26, 0.11, 76}, {0.39, 0.32, 79},
                                                            {0.75, 0.11, 76}, {0.88, 1.0, 79}};
    // Each call note is doubled an octave lower at half gain, with the two panned slightly apart.
    for (auto [at, len, midi] : call) {
        play(Timbre::Brass, at, len, midi, 0.9, 0.5f, 0.1f);
        play(Timbre::Brass, at, len, midi - 12, 0.7, 0.25f, -0.1f);
    }
    for (int midi : {48, 55, 60, 64, 67})
        play(Timbre::Brass, 0.88, 1.0, midi, 0.7, 0.2f, static_cast<float>((midi - 58) / 30.0));
    int step = 0;
    for (int midi : {84, 88, 91, 96, 100})
        play(Timbre::Celesta, 0.9 + 0.07 * step++, 0.8, midi, 0.6, 0.25f, 0.3f);
    mixInto(dry, thump(rng, 65, 0.12, 0.8), toFrames(0.88), 0.6f, 0.0f);

    // A zero tail keeps the reverb output at the send's length, and the loop indexes dry by that
    // length.
    Stereo out = reverberate(send, {0.6, 0.5}, 0.0);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.left[i] = 0.8f * out.left[i] + dry.left[i];
        out.right[i] = 0.8f * out.right[i] + dry.right[i];
    }
    // Cut to 2.4 s before fading so the 0.5 s fade-out ends at the new end.
    out.resize(toFrames(2.4));
    removeDc(out);
    fadeEnds(out, 0.002, 0.5);
    normalizePeak(out, -1.0);
    return out;
}

}  // namespace

std::vector<Effect> makeEffects()
{
    // A fixed seed makes the generated effects repeatable. The boolean is true for the stockTurn
    // and cardDown entries and false for the others.
    Rng rng(20240611);
    std::vector<Effect> effects;
    effects.push_back({"cards", false, shuffle(rng)});
    effects.push_back({"click_B2", true, stockTurn(rng)});
    effects.push_back({"click_B1", true, cardDown(rng)});
    effects.push_back({"win", false, fanfare(rng)});
    return effects;
}

}  // namespace snd
