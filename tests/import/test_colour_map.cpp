// SPDX-License-Identifier: MIT
// The speed colours of the NGSIM import.
#include <gtest/gtest.h>

#include "import/colour_map.h"

namespace {

constexpr surface::Colour rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

TEST(ColourMap, SpeedsOfTheScale) {
    EXPECT_EQ(import::speedColour(0), rgb(0, 94, 1));
    EXPECT_EQ(import::speedColour(35), rgb(8, 160, 14));
    EXPECT_EQ(import::speedColour(70), rgb(27, 94, 37));
}

// Finite speeds wrap around the scale however large; beyond about 4.9e307 ft/s the level's
// angle overflows and the colour cannot be computed.
TEST(ColourMap, SpeedsTooLargeForTheScaleHaveNoColour) {
    EXPECT_TRUE(import::speedColour(1e300));
    EXPECT_TRUE(import::speedColour(-1e300));
    for (double v : {1e308, -1e308, 4.9e307}) EXPECT_FALSE(import::speedColour(v)) << v;
    EXPECT_FALSE(import::sineLevel(1e308, 1000, 0));
}

TEST(ColourMap, SineLevelSpansTheChannel) {
    // x + c = 255 / (4 k) puts the sine at its top, so the level is 255; at 3/4 of the turn
    // it is 0. 3.1415 is not pi, so the top is not exact: the level still floors to 254.
    EXPECT_EQ(import::sineLevel(0, 1, 0), 127);
    EXPECT_EQ(import::sineLevel(63.75, 1, 0), 254);
    EXPECT_EQ(import::sineLevel(0, 1, 191.25), 0);
    EXPECT_EQ(import::colourMap(0, 1, 1, 1, 0, 0, 0), rgb(127, 127, 127));
}

}  // namespace
