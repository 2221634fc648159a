// SPDX-License-Identifier: MIT
// The texts of an Edie measurement made from its values alone: the readout, the log record
// and the note of a measurement outside the log's limits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "measure/edie_text.h"

namespace {

measure::EdieResult result(std::optional<double> v, std::optional<double> k, double q) {
    measure::EdieResult r;
    r.v = v;
    r.k = k;
    r.q = q;
    return r;
}

const measure::Quad kSquare{{10, 10, 85, 85}, {5, 30, 30, 5}};
const measure::Scales kScales{100, 1000, 20};

TEST(EdieText, ReadoutShowsOneDecimalAndADashForNoValue) {
    EXPECT_EQ(measure::readoutText(result(3, 640.0 / 9, 640.0 / 3)),
              "v = 3.0 km/hr, k = 71.1 veh/km, and q = 213.3 veh/hr");
    EXPECT_EQ(measure::readoutText(result(std::nullopt, std::nullopt, 0)),
              "v = - km/hr, k = - veh/km, and q = 0.0 veh/hr");
    EXPECT_EQ(measure::readoutText(result(-0.94, 53.3, -50)),
              "v = -0.9 km/hr, k = 53.3 veh/km, and q = -50.0 veh/hr");
}

TEST(EdieText, RecordHoldsLaneValuesPositionAndCornerDistance) {
    // Position 100 - 15 * 5 / 20 = 96.25; corner distance sqrt(79^2 + 4^2).
    EXPECT_EQ(measure::recordLine(1, result(3, 640.0 / 9, 640.0 / 3), kSquare, kScales).str(),
              " 1             3             71.1111111111111            213.3333      96.25  "
              "       79.1012010022604 ");
    // No speed: an empty item; q as the single-precision value.
    EXPECT_EQ(measure::recordLine(3, result(std::nullopt, 0, 0), kSquare, kScales).str(),
              " 3                           0             0             96.25         "
              "79.1012010022604 ");
}

TEST(EdieText, OutsideTheLimitsNamesTheValuesAndTheLimits) {
    EXPECT_EQ(measure::outsideLimitsText(result(1, 2.3, 13.3333), 1),
              "The measurement (k = 2.3 veh/km, q = 13.3 veh/h) lies outside the limits of the "
              "log (k -30 to 200 veh/km, q 0 to Qmax = 1 veh/h): shown, neither logged nor "
              "plotted.");
}

}  // namespace
