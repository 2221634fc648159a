// SPDX-License-Identifier: MIT
#include "basic/random_colour.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace basic {
namespace {

// Checks that a seeded source replays its draws and that colours are built from three draws in a
// fixed order. Equal seeds give equal sequences, so a twin source can predict what randomColour
// takes from the other.
TEST(RandomSource, SeededDrawsReplay) {
    // The first output of the standard 64-bit Mersenne Twister with its default seed 5489.
    RandomSource source(5489);
    EXPECT_EQ(source.next(), static_cast<double>(14514284786278117030ull >> 11) * 0x1.0p-53);

    RandomSource a(42), b(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) {
        const double v = a.next();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
        EXPECT_EQ(v, b.next());
        first.push_back(v);
    }
    a.seed(42);
    for (double v : first) EXPECT_EQ(a.next(), v);
}

TEST(RandomSource, UnseededSourcesDiffer) {
    RandomSource a, b;
    EXPECT_NE(a.next(), b.next());
}

TEST(RandomColour, ChannelsInOrderRedGreenBlue) {
    RandomSource source(7), twin(7);
    for (int i = 0; i < 20; ++i) {
        // Draw order matters: red takes the first draw and fills the lowest byte, blue the third
        // and the highest.
        const double r = std::nearbyint(twin.next() * 255);
        const double g = std::nearbyint(twin.next() * 255);
        const double b = std::nearbyint(twin.next() * 255);
        EXPECT_EQ(randomColour(source), r + 256 * g + 65536 * b);
    }
}

TEST(RandomColour, CoversTheWholeRange) {
    RandomSource source(1);
    int lowest = 255, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t c = randomColour(source);
        ASSERT_GE(c, 0);
        ASSERT_LE(c, 16777215);
        for (int channel : {c & 255, (c >> 8) & 255, c >> 16}) {
            lowest = std::min(lowest, channel);
            highest = std::max(highest, channel);
        }
    }
    // The end values are rarest, each catching half a rounding step, about 1 draw in 510, so 15000
    // draws should give roughly 29 of each.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 255);
}

}  // namespace
}  // namespace basic
