// SPDX-License-Identifier: MIT
// The uniform random source and the random colours drawn from it.
#pragma once

#include <cstdint>
#include <random>

namespace basic {

// Uniform draws in [0, 1). Seeded from the clock unless a seed is given, so a scripted
// session can replay the same colours.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint64_t seed) : m_engine(seed) {}
    void seed(std::uint64_t seed) { m_engine.seed(seed); }
    double next();

private:
    std::mt19937_64 m_engine;
};

// Three draws in the order red, green, blue, each times 255 rounded half to even, as a
// colour value R + 256 G + 65536 B.
std::int32_t randomColour(RandomSource& source);

}  // namespace basic
