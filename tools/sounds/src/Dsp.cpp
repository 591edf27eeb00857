/*
 * Provides the shared signal blocks: a table-driven sine, MIDI-to-frequency conversion, biquad
 * filter coefficients, a one-pole smoother, a band-limited sawtooth and an
 * attack-decay-sustain-release envelope. All of them assume the fixed kRate. The stateful ones
 * advance one sample per call and keep that state in their own instance.
 */
#include "Dsp.h"

#include <array>
#include <cmath>

namespace snd {

namespace {

// The table has 8192 steps per cycle. It holds one extra entry equal to the start, so
// interpolating from the last step can still read i + 1.
constexpr int kTableSize = 8192;

const std::array<float, kTableSize + 1>& SineTable()
{
    // Filled once, on the first call, and then reused.
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

}  // namespace

float Sine(double cycles)
{
    const auto& table = SineTable();
    // Only the fractional part of cycles counts, so any phase maps into [0, kTableSize). For
    // example, -0.25 cycles gives x = 6144.
    const double x = (cycles - std::floor(cycles)) * kTableSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    return table[i] + f * (table[i + 1] - table[i]);
}

// Equal temperament with note 69 at 440 Hz; note 60 gives about 261.63 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Biquad::Biquad(Kind kind, double hz, double q, double gain_db)
{
    // The cutoff is clamped to 0.45 of the rate (19845 Hz), which keeps w below pi.
    const double w = kTwoPi * std::min(hz, 0.45 * kRate) / kRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double n0 = 1, n1 = 0, n2 = 0, d0 = 1, d1 = 0, d2 = 0;
    switch (kind) {
    case Kind::LowPass:
        n0 = (1 - cw) / 2;
        n1 = 1 - cw;
        n2 = n0;
        d0 = 1 + alpha;
        d1 = -2 * cw;
        d2 = 1 - alpha;
        break;
    case Kind::HighPass:
        n0 = (1 + cw) / 2;
        n1 = -(1 + cw);
        n2 = n0;
        d0 = 1 + alpha;
        d1 = -2 * cw;
        d2 = 1 - alpha;
        break;
    case Kind::BandPass:
        n0 = alpha;
        n1 = 0;
        n2 = -alpha;
        d0 = 1 + alpha;
        d1 = -2 * cw;
        d2 = 1 - alpha;
        break;
    case Kind::Peak: {
        const double a = std::pow(10.0, gain_db / 40.0);
        n0 = 1 + alpha * a;
        n1 = -2 * cw;
        n2 = 1 - alpha * a;
        d0 = 1 + alpha / a;
        d1 = -2 * cw;
        d2 = 1 - alpha / a;
        break;
    }
    }
    // Dividing by d0 here means Process needs no division per sample.
    b0 = n0 / d0;
    b1 = n1 / d0;
    b2 = n2 / d0;
    a1 = d1 / d0;
    a2 = d2 / d0;
}

// a = 1 - e^(-2π·hz/rate), which is about 0.133 at 1000 Hz.
OnePole::OnePole(double hz) : a(static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate))) {}

Saw::Saw(double hz, double phase) : phase_(phase), inc_(hz / kRate) {}

float Saw::Next()
{
    double value = 2.0 * phase_ - 1.0;
    const double t = phase_;
    const double dt = inc_;
    // Within one sample on either side of the wrap, a polynomial correction rounds off the jump to
    // reduce aliasing.
    if (t < dt) {
        const double x = t / dt;
        value -= x + x - x * x - 1.0;
    } else if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        value -= x * x + x + x + 1.0;
    }
    phase_ += inc_;
    if (phase_ >= 1.0)
        phase_ -= 1.0;
    return static_cast<float>(value);
}

Envelope::Envelope(double attack, double decay, double sustain, double release, double gate)
    : attack_(std::max(attack, 1.0 / kRate)), sustain_(sustain), release_(std::max(release, 0.001)),
      gate_(gate), decay_k_(std::exp(-1.0 / (std::max(decay, 0.001) * kRate))),
      release_k_(std::exp(-1.0 / (release_ * kRate)))
{
}

float Envelope::Next()
{
    // Release starts from whatever level was reached when the gate closed, even mid-attack. Before
    // that, the level ramps up linearly, then moves toward sustain by decay_k_ each sample.
    if (t_ >= gate_)
        level_ *= release_k_;
    else if (t_ < attack_)
        level_ = std::max(level_, t_ / attack_);
    else
        level_ = sustain_ + (level_ - sustain_) * decay_k_;
    t_ += 1.0 / kRate;
    return static_cast<float>(level_);
}

}  // namespace snd
