#pragma once

#include <numbers>

namespace snd {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sine of a phase given in cycles, from a table: the synths call it per sample.
float Sine(double cycles);
double MidiToHz(double midi);

struct Biquad {
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    Biquad() = default;
    Biquad(Kind kind, double hz, double q, double gain_db = 0.0);
    float Process(float x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

struct OnePole {
    explicit OnePole(double hz = 1000.0);
    float LowPass(float x)
    {
        z += a * (x - z);
        return z;
    }
    float HighPass(float x) { return x - LowPass(x); }
    float a;
    float z = 0.0f;
};

// Band-limited sawtooth (polyBLEP), phase in cycles.
class Saw {
public:
    explicit Saw(double hz, double phase = 0.0);
    void SetHz(double hz) { inc_ = hz / kRate; }
    float Next();

private:
    double phase_;
    double inc_;
};

// Attack, exponential decay to a sustain level, exponential release once the
// gate closes. Times in seconds.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release, double gate);
    float Next();
    // Time after which the sound is below -60 dB.
    double Length() const { return gate_ + 6.9 * release_; }

private:
    double attack_, sustain_, release_, gate_;
    double decay_k_, release_k_;
    double t_ = 0.0;
    double level_ = 0.0;
};

}  // namespace snd
