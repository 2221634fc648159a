// SPDX-License-Identifier: MIT
#include "basic/random_colour.h"

#include <chrono>

#include "basic/numtext.h"

namespace basic {

namespace {

std::uint64_t freshSeed() {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock alone still differs between sessions.
    }
    return seed;
}

}  // namespace

RandomSource::RandomSource() : m_engine(freshSeed()) {}

// The top 53 bits fill a double's mantissa exactly, so every draw is below 1.
double RandomSource::next() {
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

std::int32_t randomColour(RandomSource& source) {
    const auto channel = [&] {
        return static_cast<std::int32_t>(roundHalfEven(source.next() * 255));
    };
    const std::int32_t r = channel();
    const std::int32_t g = channel();
    const std::int32_t b = channel();
    return r + 256 * g + 65536 * b;
}

}  // namespace basic
