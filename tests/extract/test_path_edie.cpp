// SPDX-License-Identifier: MIT
// Edie's values from the paths: small scenes whose exact totals follow by hand, and the
// sample's rectangles against the simulation's own values in truth.txt.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "extract/extraction.h"
#include "extract/path_edie.h"
#include "support/sample_set.h"

namespace {

// A column a second and a row a metre: 96 x 96 pixels over 100 m and 100 s.
const measure::Scales kUnit = extract::laneScales(96, 96, 100, 100.0 / 60);

extract::Path line(double row0, double slope, int cols) {
    extract::Path p;
    for (int c = 0; c <= cols; ++c) p.points.push_back({double(c), row0 + slope * c, false});
    return p;
}

struct EdieCase {
    const char* name;
    measure::Quad region;
    double timeS, distanceM;
};

class PathEdieCase : public ::testing::TestWithParam<EdieCase> {};

TEST_P(PathEdieCase, SumsThePiecesInside) {
    const EdieCase& c = GetParam();
    // A vehicle at 1 m/s (rising one row a column) and one standing at row 30.
    const std::vector<extract::Path> paths{line(100, -1, 100), line(30, 0, 100)};
    const extract::PathEdie e = extract::edieOfPaths(paths, c.region, kUnit);
    EXPECT_NEAR(e.timeS, c.timeS, 1e-9);
    EXPECT_NEAR(e.distanceM, c.distanceM, 1e-9);
}

// The box 10..50 x 20..60: the moving vehicle inside over columns 40..50, the standing one
// over the whole width. A parallelogram leaning with the moving vehicle holds it throughout.
INSTANTIATE_TEST_SUITE_P(
    Regions, PathEdieCase,
    ::testing::Values(EdieCase{"box", measure::Quad::fromBox(10, 20, 50, 60), 10 + 40, 10},
                      EdieCase{"lean", measure::Quad{{40, 40, 60, 60}, {50, 70, 50, 30}}, 20 + 0,
                               20},
                      EdieCase{"outside", measure::Quad::fromBox(0, 0, 5, 5), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathEdie, FlowDensityAndSpeedOverTheArea) {
    const extract::PathEdie e =
        extract::edieOfPaths({line(100, -1, 100)}, measure::Quad::fromBox(10, 20, 50, 60), kUnit);
    // 10 s and 10 m over 40 s x 40 m.
    EXPECT_NEAR(*e.k, 10.0 / 3600 / (1600 / 3.6e6), 1e-9);
    EXPECT_NEAR(e.q, 10.0 / 1000 / (1600 / 3.6e6), 1e-9);
    EXPECT_NEAR(*e.v, 3.6, 1e-9);
}

// truth.txt's rectangles measured over the simulated vehicles, against the extracted paths.
class SampleRectangles : public ::testing::TestWithParam<int> {};

TEST_P(SampleRectangles, AgreeWithTheSimulationToHalfAPercent) {
    const int lane = GetParam();
    surface::Surface pic;
    ASSERT_TRUE(pic.load(testing_support::sampleSet() / ("lane" + std::to_string(lane) + ".bmp")));
    const measure::Scales scales =
        extract::laneScales(pic.clientWidth(), pic.clientHeight(), 500, 10);
    const std::vector<extract::Path> paths = extract::extractPaths(pic);
    for (const char* state : {"free", "jam", "discharge"}) {
        const std::vector<double> r =
            testing_support::sampleTruth("lane " + std::to_string(lane) + " rect " + state);
        const extract::PathEdie e = extract::edieOfPaths(
            paths, measure::Quad::fromBox(float(r[0]), float(r[1]), float(r[2]), float(r[3])),
            scales);
        std::printf("lane %d %-9s k %.4f (true %.4f)  q %.4f (true %.4f)  v %.4f (true %.4f)\n",
                    lane, state, e.k.value_or(0), r[4], e.q, r[5], e.v.value_or(0), r[6]);
        // Within 0.5 % of the true value; a true 0 (the jam's flow and speed) exactly.
        EXPECT_NEAR(e.k.value_or(0), r[4], 0.005 * r[4]) << state;
        EXPECT_NEAR(e.q, r[5], 0.005 * r[5]) << state;
        EXPECT_NEAR(e.v.value_or(0), r[6], 0.005 * r[6]) << state;
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, SampleRectangles, ::testing::Values(1, 2, 3));

}  // namespace
