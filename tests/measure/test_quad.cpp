// SPDX-License-Identifier: MIT
// The region and scale values of the measurements.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/quad.h"
#include "model/scales.h"

namespace measure {
namespace {

// A box dragged from any of its corners gives the same Square: P1 upper left, then round by
// the lower left and lower right to the upper right.
TEST(Quad, ABoxFromAnyCornerGivesTheSameSquare) {
    const Quad expected{{10, 10, 40, 40}, {5, 25, 25, 5}};
    EXPECT_EQ(Quad::fromBox(10, 5, 40, 25), expected);
    EXPECT_EQ(Quad::fromBox(40, 25, 10, 5), expected);
    EXPECT_EQ(Quad::fromBox(40, 5, 10, 25), expected);
    EXPECT_EQ(Quad::fromBox(10, 25, 40, 5), expected);
}

TEST(Quad, AClickIsASquareWithoutArea) {
    const Quad q = Quad::fromBox(7.5f, 3, 7.5f, 3);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(q.X[k], 7.5f);
        EXPECT_EQ(q.Y[k], 3);
    }
}

TEST(Scales, UsableOnlyWithPositiveFiniteNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Scales s;
        bool usable;
    };
    const Case cases[] = {
        {{500, 1.2, 0.9}, true},   {{0, 1.2, 0.9}, false},   {{500, 0, 0.9}, false},
        {{500, 1.2, -1}, false},   {{500, nan, 0.9}, false}, {{500, 1.2, inf}, false},
        {{-500, 1.2, 0.9}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.s.usable(), c.usable) << c.s.segLength << " " << c.s.tf << " " << c.s.xf;
}

// A set of 500 m over 15 minutes opened on 1200 x 800 pixel images: tf 1204, xf 24.12.
TEST(Scales, PixelsToTimeAndDistanceAndBack) {
    const Scales s{500, 1204, 24.12};
    EXPECT_DOUBLE_EQ(s.timeOfColumnMin(602), 7.5);
    EXPECT_DOUBLE_EQ(s.distanceOfRow(0), 500);
    EXPECT_DOUBLE_EQ(s.distanceOfRow(402), 250);
    EXPECT_NEAR(s.rowOfDistance(250), 402, 1e-9);
    EXPECT_NEAR(s.columnOfTime(7.5), 602, 1e-9);
    EXPECT_DOUBLE_EQ(s.durationMin(602), 7.5);
    EXPECT_DOUBLE_EQ(s.lengthM(402), 250);
}

}  // namespace
}  // namespace measure
