#pragma once

#include <cstdint>
#include <random>

// The process's one random generator: uniform single-precision numbers in [0, 1).
// Numbers have 24 random bits, so each is exactly representable and never reaches 1.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) { Randomize(seed); }

    void Randomize(std::uint32_t seed) { engine_.seed(seed); }
    float Rnd() { return static_cast<float>(engine_() >> 8) / 16777216.0f; }

    static std::uint32_t SecondsSinceMidnight();

private:
    std::mt19937 engine_;
};
