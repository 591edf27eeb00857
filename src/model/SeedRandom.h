#pragma once

#include <cstdint>

// The random numbers of a deal made from a ticket's seed: the same seed gives the same numbers
// in the game, the records server and the tests.
//
// SplitMix64 (Steele, Lea and Flood): the state advances by the golden-ratio step
// 0x9E3779B97F4A7C15; each output mixes the new state z as
//   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   z =  z ^ (z >> 31)
// and the number drawn is the top 24 bits of z times 2^-24: exact in a float, in [0, 1).
class SeedRandom {
public:
    explicit SeedRandom(std::uint64_t seed);
    // Uniform in [0, 1), as the deal's shuffle draws them.
    float operator()();
    // The next 64 mixed bits, which the number above is taken from.
    std::uint64_t Next64();

private:
    std::uint64_t state_;
};
