/*
 * Synthesises single drum and percussion hits as mono sample vectors. NoiseHit makes a buffer of
 * filtered random noise shaped by a linear attack and an exponential decay. AddDroppingTone adds a
 * sine into that same buffer, and the sine's pitch glides down exponentially. RenderDrum picks the
 * recipe for each Drum. Every call takes noise from the shared Rng, so changing the order of calls
 * changes the sounds produced.
 */
#include "Drums.h"

#include "Dsp.h"
#include "Stereo.h"

#include <cmath>

namespace snd {

namespace {

// Filtered noise under an attack/decay envelope.
std::vector<float> NoiseHit(double seconds, double attack, double decay, Biquad filter,
                            double velocity, Rng& rng)
{
    // This length also bounds any tone added later, so it is sized for the longest part of the
    // hit, not for the noise decay.
    std::vector<float> out(ToFrames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // The envelope rises linearly to 1 over attack seconds while the exponential keeps
        // falling. With attack 0.001 and decay 0.004, it is about 0.78 at 1 ms.
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        out[i] =
            static_cast<float>(velocity * env * filter.Process(static_cast<float>(rng.Bipolar())));
    }
    return out;
}

// A tone whose pitch falls from `from` to `to`.
void AddDroppingTone(std::vector<float>& out, double from, double to, double drop, double decay,
                     double level)
{
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch starts at from and closes on to with time constant drop. For the kick, 120 Hz
        // falls to 52 + 68·e^-1, about 77 Hz, after 30 ms.
        const double hz = to + (from - to) * std::exp(-t / drop);
        // The phase is summed in cycles, so the changing frequency glides without jumps.
        phase += hz / kRate;
        // A fixed 2 ms linear attack keeps the tone from starting with a click.
        out[i] += static_cast<float>(level * std::min(1.0, t / 0.002) * std::exp(-t / decay) *
                                     Sine(phase));
    }
}

}  // namespace

std::vector<float> RenderDrum(Drum drum, double velocity, Rng& rng, double length)
{
    using K = Biquad::Kind;
    switch (drum) {
    case Drum::Kick: {
        auto out =
            NoiseHit(0.45, 0.001, 0.004, Biquad(K::LowPass, 2500, 0.7), 0.15 * velocity, rng);
        AddDroppingTone(out, 120, 52, 0.03, 0.16, velocity);
        return out;
    }
    case Drum::BrushTap: {
        auto out = NoiseHit(0.3, 0.003, 0.07, Biquad(K::BandPass, 3000, 0.6), 1.6 * velocity, rng);
        AddDroppingTone(out, 230, 190, 0.02, 0.05, 0.25 * velocity);
        return out;
    }
    case Drum::Swish: {
        // Only the swish uses length. Its envelope sin(pi·x^0.6) spans the whole buffer, peaks
        // early at x ≈ 0.31 and is zero at both ends.
        std::vector<float> out(ToFrames(length));
        Biquad band(K::BandPass, 4500, 0.5);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double x = double(i) / out.size();
            const double env = std::sin(std::numbers::pi * std::pow(x, 0.6));
            out[i] = static_cast<float>(velocity * env *
                                        band.Process(static_cast<float>(rng.Bipolar())));
        }
        return out;
    }
    case Drum::Hat:
        return NoiseHit(0.12, 0.0005, 0.025, Biquad(K::HighPass, 7500, 0.7), 1.3 * velocity, rng);
    case Drum::Shaker:
        return NoiseHit(0.12, 0.012, 0.03, Biquad(K::BandPass, 6500, 0.8), 1.6 * velocity, rng);
    case Drum::Rim: {
        auto out =
            NoiseHit(0.08, 0.0005, 0.006, Biquad(K::BandPass, 2000, 1.2), 1.2 * velocity, rng);
        AddDroppingTone(out, 1750, 1700, 0.01, 0.012, 0.6 * velocity);
        return out;
    }
    case Drum::Tambourine: {
        auto noise = NoiseHit(0.3, 0.002, 0.08, Biquad(K::HighPass, 6000, 0.7), velocity, rng);
        // Three narrow, high-Q band-passes ring at fixed pitches. Each has its own filter but all
        // read the same noise, and half of the raw noise is added back afterwards.
        std::vector<float> out(noise.size());
        for (double hz : {5800.0, 7600.0, 9900.0}) {
            Biquad ring(K::BandPass, hz, 8.0);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] += 1.2f * ring.Process(noise[i]);
        }
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += 0.5f * noise[i];
        return out;
    }
    case Drum::FrameDrum: {
        auto out = NoiseHit(0.5, 0.001, 0.012, Biquad(K::LowPass, 1200, 0.7), 0.35 * velocity, rng);
        AddDroppingTone(out, 110, 88, 0.05, 0.22, velocity);
        AddDroppingTone(out, 190, 170, 0.05, 0.08, 0.2 * velocity);
        return out;
    }
    case Drum::Clave: {
        std::vector<float> out(ToFrames(0.12));
        AddDroppingTone(out, 2500, 2450, 0.01, 0.02, velocity);
        return out;
    }
    }
    // Only reached when drum holds a value outside the enum; the hit is then empty.
    return {};
}

}  // namespace snd
