// SPDX-License-Identifier: MIT
// Squares with fractional corners, as a zoomed view's gesture leaves them, measured on the
// sample set: each trajectory through a corner is met by both sides there or by neither, so
// the density and the flow are those of the vehicles inside (vehicles.txt), never a density
// below 0 from an entry without its exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "measure/bounds.h"
#include "measure/edie_result.h"
#include "support/sample_set.h"
#include "support/vehicles.h"

namespace {

using testing_support::sampleSet;
using testing_support::sampleTruth;

constexpr double kWidth = 2400, kHeight = 600, kDurationMin = 10, kLengthM = 500;
const measure::Scales kScales{kLengthM, 15 * (kWidth + 4) / kDurationMin,
                              15 * (kHeight + 4) / kLengthM};

struct Exact {
    double k, q;
};
Exact exactOver(const testing_support::VehiclePaths& vehicles, const measure::Quad& r) {
    const double t1 = kScales.timeOfColumnMin(r.X[0]) * 60;
    const double t2 = kScales.timeOfColumnMin(r.X[2]) * 60;
    const double x1 = kScales.distanceOfRow(r.Y[1]), x2 = kScales.distanceOfRow(r.Y[0]);
    const auto [timeS, distM] = testing_support::exactTotals(vehicles, t1, t2, x1, x2);
    const double areaKmH = (x2 - x1) / 1000 * (t2 - t1) / 3600;
    return {timeS / 3600 / areaKmH, distM / 1000 / areaKmH};
}

surface::Surface lane(int number) {
    surface::Surface pic;
    pic.setScaleMode(surface::ScaleMode::Pixels);
    EXPECT_TRUE(pic.load(sampleSet() / ("lane" + std::to_string(number) + ".bmp")).isOk());
    return pic;
}

struct Square {
    int lane;
    std::string state;
    float x1, y1, x3, y3;
};

// Within 3 % of the vehicles' own k and q (the pixels put each crossing to a pixel), inside
// the bounds, and within 10 % of the state's k and q in truth.txt (a square holds a few
// vehicles of a steady state).
void expectTrue(const surface::Surface& pic, const testing_support::VehiclePaths& vehicles,
                const Square& s) {
    SCOPED_TRACE("lane " + std::to_string(s.lane) + " " + s.state + " " + std::to_string(s.x1) +
                 "," + std::to_string(s.y1) + " - " + std::to_string(s.x3) + "," +
                 std::to_string(s.y3));
    const measure::Quad region = measure::Quad::fromBox(s.x1, s.y1, s.x3, s.y3);
    const measure::EdieResult r = measure::measureRegion(pic, region, kScales, {});
    const measure::EdieBounds b = measure::edieBounds(r, kScales);
    ASSERT_TRUE(r.k && b.k && b.q);
    const Exact e = exactOver(vehicles, region);
    const std::vector<double> truth =
        sampleTruth("lane " + std::to_string(s.lane) + " rect " + s.state);
    std::printf(
        "lane %d %-9s %9.3f %8.3f %9.3f %8.3f  k = %6.2f (exact %6.2f, state %6.2f), "
        "q = %5.0f (exact %5.0f)\n",
        s.lane, s.state.c_str(), s.x1, s.y1, s.x3, s.y3, *r.k, e.k, truth[4], r.q, e.q);
    EXPECT_GT(*r.k, 0);
    EXPECT_NEAR(*r.k, e.k, 0.03 * e.k);
    EXPECT_TRUE(b.k->contains(e.k));
    EXPECT_NEAR(*r.k, truth[4], 0.10 * truth[4]);
    if (s.state != "jam") {
        EXPECT_NEAR(r.q, e.q, 0.03 * e.q);
        EXPECT_TRUE(b.q->contains(e.q));
        EXPECT_NEAR(r.q, truth[5], 0.10 * truth[5]);
    } else {
        EXPECT_NEAR(r.q, 0, 1e-9);
    }
}

TEST(FractionalCorners, SquaresMeasureTheVehiclesInsideThem) {
    // The first square gave k = -19.7 veh/km when its right side stopped a row above P3, and
    // the discharge squares 61 to 229 veh/km instead of about 21.9.
    const std::vector<Square> squares = {
        {1, "free", 164.127f, 91.0879f, 445.224f, 146.989f},
        {1, "free", 20.4f, 300.25f, 400.75f, 550.6f},
        // Sides from column 20.5 read each column once (they read 18.45 veh/km and 546 veh/h
        // when the pixel rule put every other column twice and skipped the rest).
        {1, "free", 20.5f, 300.25f, 400.75f, 550.5f},
        {1, "free", 21.5f, 300.5f, 400.5f, 550.5f},
        {1, "jam", 580.3f, 80.6f, 620.7f, 120.4f},
        {1, "discharge", 760.3f, 20.6f, 900.7f, 200.4f},
        {1, "discharge", 757.61f, 4.33f, 914.28f, 210.87f},
        {2, "free", 10.9f, 10.1f, 700.2f, 590.6f},
        {2, "jam", 812.3f, 76.6f, 865.7f, 134.4f},
        {2, "discharge", 1100.37f, 50.81f, 1330.52f, 360.09f},
        {3, "discharge", 1470.45f, 4.55f, 2049.45f, 594.45f},
        {3, "free", 100.01f, 200.99f, 900.99f, 400.01f},
    };
    int lastLane = 0;
    surface::Surface pic;
    testing_support::VehiclePaths vehicles;
    for (const Square& s : squares) {
        if (s.lane != lastLane) {
            pic = lane(s.lane);
            vehicles = testing_support::readVehicles(sampleSet() / "vehicles.txt", s.lane);
            lastLane = s.lane;
        }
        expectTrue(pic, vehicles, s);
    }
}

TEST(FractionalCorners, NoSquareInsideAStateReadsANegativeDensity) {
    // Random squares with fractional corners inside each state's rectangle of truth.txt. In
    // free flow and discharge each k lies within 10 % of the vehicles' own (the pixels put
    // each crossing within a pixel). In the jam a stopped vehicle a row from a horizontal side
    // may be read inside or outside, a third or half of a small square's few: there the
    // vehicles' k lies within the bounds. Every density is positive.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> u(0, 1);
    for (int number = 1; number <= 3; ++number) {
        const surface::Surface pic = lane(number);
        const auto vehicles = testing_support::readVehicles(sampleSet() / "vehicles.txt", number);
        for (const std::string state : {"free", "jam", "discharge"}) {
            const std::vector<double> rect =
                sampleTruth("lane " + std::to_string(number) + " rect " + state);
            double worst = 0;
            for (int i = 0; i < 100; ++i) {
                const double w = rect[2] - rect[0], h = rect[3] - rect[1];
                const double sw = 20 + u(random) * (w - 20), sh = 20 + u(random) * (h - 20);
                const double x1 = rect[0] + u(random) * (w - sw),
                             y1 = rect[1] + u(random) * (h - sh);
                const measure::Quad region = measure::Quad::fromBox(
                    static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x1 + sw),
                    static_cast<float>(y1 + sh));
                SCOPED_TRACE(testing::Message()
                             << "lane " << number << " " << region.X[0] << "," << region.Y[0]
                             << " - " << region.X[2] << "," << region.Y[2]);
                const measure::EdieResult r = measure::measureRegion(pic, region, kScales, {});
                const measure::EdieBounds b = measure::edieBounds(r, kScales);
                ASSERT_TRUE(r.k && b.k);
                const Exact e = exactOver(vehicles, region);
                EXPECT_GT(*r.k, 0);
                if (state == "jam")
                    EXPECT_TRUE(b.k->contains(e.k));
                else
                    EXPECT_NEAR(*r.k, e.k, 0.10 * e.k);
                worst = std::max(worst, std::abs(*r.k - e.k) / e.k);
            }
            std::printf("lane %d %-9s worst k error %.1f %%\n", number, state.c_str(), 100 * worst);
        }
    }
}

}  // namespace
