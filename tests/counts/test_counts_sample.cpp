// SPDX-License-Identifier: MIT
// The counts read from the sample's pixels against its simulated vehicles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "counts/cumulative_counts.h"
#include "support/sample_set.h"
#include "support/vehicles.h"

namespace {

using testing_support::sampleSet;
using testing_support::sampleTruth;

measure::Scales sampleScales() {
    const double L = sampleTruth("length_m")[0], T = sampleTruth("duration_min")[0];
    const double w = sampleTruth("width_px")[0], h = sampleTruth("height_px")[0];
    // As the program reads them from the list file: the frame is the picture and 2 pixels round.
    return {L, 15 * (w + 4) / T, 15 * (h + 4) / L};
}

// The times within the image at which the simulated vehicles first reach distance xM.
std::vector<double> passingTimes(const testing_support::VehiclePaths& vehicles, double xM,
                                 double durationS) {
    std::vector<double> times;
    for (const auto& path : vehicles)
        for (std::size_t i = 1; i < path.size(); ++i) {
            const auto& a = path[i - 1];
            const auto& b = path[i];
            if (a.x < xM && b.x >= xM) {
                const double t = a.t + (xM - a.x) / (b.x - a.x) * (b.t - a.t);
                if (t >= 0 && t <= durationS) times.push_back(t);
                break;
            }
        }
    std::sort(times.begin(), times.end());
    return times;
}

int countAt(const std::vector<double>& times, double t) {
    return int(std::upper_bound(times.begin(), times.end(), t) - times.begin());
}

// The largest difference between two step counts over all times: each changes only at its own
// times, so the differences just before and at each of them cover every time.
int largestDifference(const std::vector<double>& a, const std::vector<double>& b) {
    int worst = std::abs(int(a.size()) - int(b.size()));
    for (const auto* times : {&a, &b})
        for (double t : *times)
            for (double at : {std::nextafter(t, -1e9), t})
                worst = std::max(worst, std::abs(countAt(a, at) - countAt(b, at)));
    return worst;
}

struct SampleLane {
    int lane;
    bool atRunCentre;
};
class SampleCounts : public ::testing::TestWithParam<SampleLane> {};

TEST_P(SampleCounts, MatchTheSimulatedVehiclesWithinOneAtEveryTime) {
    const int lane = GetParam().lane;
    surface::Surface pic;
    pic.setScaleMode(surface::ScaleMode::Pixels);
    ASSERT_TRUE(pic.load(sampleSet() / ("lane" + std::to_string(lane) + ".bmp")));
    const measure::Scales scales = sampleScales();
    const auto vehicles = testing_support::readVehicles(sampleSet() / "vehicles.txt", lane);
    const double durationS = sampleTruth("duration_min")[0] * 60;
    const measure::CountRules rules{0, GetParam().atRunCentre};
    // Distances through free flow, the queue (stop line at 450 m) and the discharge.
    for (double x : {20.0, 137.5, 250.0, 333.0, 400.0, 449.0, 480.0}) {
        const auto line = counts::countLine(pic, scales, x, rules);
        ASSERT_TRUE(line);
        const std::vector<double> truth = passingTimes(vehicles, x, durationS);
        ASSERT_GT(truth.size(), 100u);
        EXPECT_LE(largestDifference(line->timesS, truth), 1)
            << "lane " << lane << " at " << x << " m: " << line->timesS.size() << " counted, "
            << truth.size() << " passed";
    }
}

TEST_P(SampleCounts, TwoLinesHoldTheVehiclesBetweenThemAndTheirTravelTimes) {
    const int lane = GetParam().lane;
    surface::Surface pic;
    pic.setScaleMode(surface::ScaleMode::Pixels);
    ASSERT_TRUE(pic.load(sampleSet() / ("lane" + std::to_string(lane) + ".bmp")));
    const auto vehicles = testing_support::readVehicles(sampleSet() / "vehicles.txt", lane);
    const double x1 = 100, x2 = 480, durationS = sampleTruth("duration_min")[0] * 60;
    const auto c = counts::countTwoLines(pic, sampleScales(), x1, x2, {0, GetParam().atRunCentre});
    ASSERT_TRUE(c);
    // The vehicles in the section at the start, and at every crossing time after it.
    int atStart = 0;
    for (const auto& path : vehicles)
        for (const auto& s : path)
            if (std::abs(s.t) < 1e-6 && s.x > x1 && s.x <= x2) ++atStart;
    EXPECT_NEAR(c->vehiclesAtStart, atStart, 1);
    const auto t1 = passingTimes(vehicles, x1, durationS);
    const auto t2 = passingTimes(vehicles, x2, durationS);
    for (double t : c->upstream.timesS) {
        const int truth = atStart + countAt(t1, t) - countAt(t2, t);
        EXPECT_LE(std::abs(counts::vehiclesBetween(*c, t) - truth), 2) << "at " << t << " s";
    }
    // Free flow takes 380 m / 25 m/s = 15.2 s; the queue at the stop line delays some vehicles.
    ASSERT_GT(c->travelTimesS.size(), 100u);
    const double fastest = *std::min_element(c->travelTimesS.begin(), c->travelTimesS.end());
    const double slowest = *std::max_element(c->travelTimesS.begin(), c->travelTimesS.end());
    EXPECT_NEAR(fastest, 15.2, 0.6);
    EXPECT_GT(slowest, 15.2 + 20);
    EXPECT_LT(slowest, 15.2 + 60);
}

INSTANTIATE_TEST_SUITE_P(Lanes, SampleCounts,
                         ::testing::Values(SampleLane{1, false}, SampleLane{2, false},
                                           SampleLane{3, false}, SampleLane{1, true},
                                           SampleLane{3, true}));

}  // namespace
