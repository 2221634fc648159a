// SPDX-License-Identifier: MIT
// A line's speed and duration from its two ends and the scales.
#include <gtest/gtest.h>

#include "measure/line.h"

namespace {

// tf = 1000 window units per minute and xf = 20 per metre: a column is 0.9 s, a row 0.75 m.
const measure::Scales kScales{100, 1000, 20};

TEST(Line, SpeedIsTheSlopeInTheScales) {
    struct SpeedCase {
        measure::Segment line;
        double kmh;
    };
    // Two rows up per column: 1.5 m per 0.9 s = 6 km/h; down the road it is negative.
    for (const SpeedCase c : {SpeedCase{{0, 20, 10, 0}, 6},
                              {{10, 0, 0, 20}, 6},
                              {{0, 0, 10, 20}, -6},
                              {{0, 5, 40, 5}, 0},
                              {{7, 0, 7, 30}, 0}}) {  // vertical: no slope
        EXPECT_NEAR(measure::lineSpeedKmh(c.line, kScales), c.kmh, 1e-12)
            << c.line.xa << "," << c.line.ya << " - " << c.line.xb << "," << c.line.yb;
    }
}

TEST(Line, DurationIsTheColumnsFromTheFirstEndToTheSecond) {
    EXPECT_DOUBLE_EQ(measure::lineDurationS({0, 20, 10, 0}, kScales), 9);
    EXPECT_DOUBLE_EQ(measure::lineDurationS({10, 0, 0, 20}, kScales), -9);
    EXPECT_DOUBLE_EQ(measure::lineDurationS({7, 0, 7, 30}, kScales), 0);
}

}  // namespace
