#pragma once

#include <cstdint>

// The random numbers of a deal made from a ticket's seed: the same seed gives the same numbers
// in the game, the records server and the tests.
class SeedRandom {
public:
    explicit SeedRandom(std::uint64_t seed);
    // Uniform in [0, 1), as the deal's shuffle draws them.
    float operator()();

private:
    std::uint64_t state_;
};
