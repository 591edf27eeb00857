/*
 * A seedable 64-bit generator. Every helper draws from Next, so each call advances the one state
 * and the seed fixes the whole sequence.
 */
#pragma once

#include <cstdint>

namespace snd {

// SplitMix64: tiny, seedable and identical on every platform, unlike the
// standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits and scales them by 2^-53, giving evenly spaced values in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    // n must be positive, since it is the modulus.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return Uniform() < p; }

private:
    std::uint64_t state_;
};

}  // namespace snd
