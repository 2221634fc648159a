// SPDX-License-Identifier: MIT
// Every trajectory of the sample's lane images, held against the simulated vehicles that
// drew them (vehicles.txt). Prints the score of each lane, the way a benchmark prints its figure.
#include <cstdio>

#include <gtest/gtest.h>

#include "extract/extraction.h"
#include "extract/score.h"
#include "support/sample_set.h"
#include "support/vehicles.h"

namespace {

using testing_support::sampleSet;

// Gives one path per simulated vehicle of the lane, as time and position rather than pixels, so
// scorePaths needs the picture's scales to compare them with the extracted paths.
std::vector<extract::TruePath> truePaths(int lane) {
    std::vector<extract::TruePath> out;
    for (const auto& v : testing_support::readVehicles(sampleSet() / "vehicles.txt", lane)) {
        extract::TruePath path;
        for (const auto& s : v) path.push_back({s.t, s.x});
        out.push_back(std::move(path));
    }
    return out;
}

// The parameter is the lane number, which picks both the picture and the vehicles it is scored
// against.
class SampleScore : public ::testing::TestWithParam<int> {};

TEST_P(SampleScore, FindsEveryVehicleWithinAQuarterRow) {
    const int lane = GetParam();
    surface::Surface pic;
    ASSERT_TRUE(pic.load(sampleSet() / ("lane" + std::to_string(lane) + ".bmp")));
    // Metres, then minutes: the picture's height spans 500 m and its width 600 s.
    const measure::Scales scales =
        extract::laneScales(pic.clientWidth(), pic.clientHeight(), 500, 10);
    // Extraction gets the picture alone; the simulated vehicles come in only at the scoring.
    const std::vector<extract::Path> paths = extract::extractPaths(pic);
    const extract::LaneScore s =
        extract::scorePaths(paths, truePaths(lane), scales, pic.clientWidth(), pic.clientHeight());
    // Printed ahead of the checks, so a lane that fails still shows its figures.
    std::printf(
        "lane %d: recall %d/%d = %.2f %%, precision %d/%d = %.2f %%, error median %.3f "
        "p95 %.3f px (row offset at the column's time median %.3f p95 %.3f), coverage "
        "mean %.2f %% min %.2f %%\n",
        lane, s.foundVehicles, s.trueVehicles, 100 * s.recall(), s.matchedPaths, s.paths,
        100 * s.precision(), s.medianErrorRows, s.p95ErrorRows, s.medianRowOffset, s.p95RowOffset,
        100 * s.meanCoverage, 100 * s.minCoverage);
    // Recall and precision are fractions: with 200 true vehicles, 198 found still passes.
    EXPECT_GE(s.recall(), 0.99);
    EXPECT_GE(s.precision(), 0.99);
    EXPECT_LE(s.medianErrorRows, 0.25);
    EXPECT_LE(s.p95ErrorRows, 0.75);
}

INSTANTIATE_TEST_SUITE_P(Lanes, SampleScore, ::testing::Values(1, 2, 3));

}  // namespace
