/*
 * Advances the state by a fixed step per draw and mixes it, so one seed always yields one
 * sequence.
 */
#include "model/SeedRandom.h"

SeedRandom::SeedRandom(std::uint64_t seed) : state_(seed) {}

std::uint64_t SeedRandom::Next64()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float SeedRandom::operator()() { return static_cast<float>(Next64() >> 40) * 0x1.0p-24f; }
