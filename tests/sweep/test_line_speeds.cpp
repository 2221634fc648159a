// SPDX-License-Identifier: MIT
// Speeds along a line as values, on a bare picture: how many vehicles are measured, the two
// means, and the traces reading what earlier ones painted through the sink.
#include "sweep/line_speeds.h"

#include <vector>

#include <gtest/gtest.h>

#include "lane_picture.h"

namespace {

using sweep::LineVehicles;

TEST(LineVehicles, AtMostTheRecordedCrossingsAndTwoHundred) {
    struct Case {
        int crossed, recorded;
        int measured;
        bool cut;
    };
    const Case cases[] = {{4, 200, 4, false},   {200, 200, 200, false}, {250, 250, 200, true},
                          {5, 3, 3, true},      {5, 0, 0, true},        {0, 200, 0, false},
                          {201, 400, 200, true}};
    for (const auto& k : cases) {
        const LineVehicles v = sweep::lineVehicles(k.crossed, k.recorded);
        EXPECT_EQ(v.measured, k.measured) << k.crossed << " of " << k.recorded;
        EXPECT_EQ(v.cut, k.cut) << k.crossed << " of " << k.recorded;
    }
}

TEST(WithMeans, ArithmeticInSinglePrecisionAndGuardedHarmonic) {
    const sweep::LineSpeeds none = sweep::withMeans({});
    EXPECT_FALSE(none.avgV);
    EXPECT_FALSE(none.hrmV);

    const sweep::LineSpeeds four = sweep::withMeans({36, 36, -36, 50});
    EXPECT_EQ(four.measured(), 4);
    ASSERT_TRUE(four.avgV && four.hrmV);
    EXPECT_EQ(*four.avgV, 86.0f / 4);
    EXPECT_DOUBLE_EQ(*four.hrmV, 4 / (1 / 36.0 + 1 / 36.0 - 1 / 36.0 + 1 / 50.0));

    // A third of 0.1 summed in single precision is not 0.1 / 3 in double.
    const sweep::LineSpeeds tenths = sweep::withMeans({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(*tenths.avgV, (0.1f + 0.1f + 0.1f) / 3.0f);

    const sweep::LineSpeeds stopped = sweep::withMeans({36, 0});
    EXPECT_EQ(*stopped.avgV, 18);
    EXPECT_DOUBLE_EQ(*stopped.hrmV, 2 / (1 / 36.0 + 1e24));
}

// A 45-degree trajectory through (20, 40) at ten pixels a second and one a metre: 36 km/h.
class SpeedsAlongLine : public ::testing::Test {
protected:
    surface::Surface pic;
    measure::Scales scales;

    void SetUp() override {
        QImage image = sweep_test::lanePicture(120, 60);
        for (int k = -20; k <= 20; ++k) image.setPixel(20 + k, 40 - k, qRgb(0, 0, 0));
        pic.setPicture(image);
        pic.setScaleMode(surface::ScaleMode::Pixels);
        scales.tf = 9000;
        scales.xf = 15;
        scales.segLength = 100;
    }
};

TEST_F(SpeedsAlongLine, EachCrossingTracedTenColumnsOnAndPaintedThroughTheSink) {
    const std::vector<measure::Crossing> crossings = {{20, 40}, {100, 10}};
    std::vector<std::pair<double, double>> painted;
    const sweep::LineSpeeds r = sweep::speedsAlongLine(pic, crossings, 100, scales,
                                                       [&](double x, double y, surface::Colour) {
                                                           painted.push_back({x, y});
                                                       });
    // The second crossing has no trajectory: 50 km/h.
    EXPECT_EQ(r.speeds, (std::vector<float>{36, 50}));
    // Eleven moves: the trace runs while the column is at most 30 and the row at least 30.
    ASSERT_EQ(painted.size(), 11u);
    EXPECT_EQ(painted.front(), (std::pair<double, double>{21, 39}));
    EXPECT_EQ(painted.back(), (std::pair<double, double>{31, 29}));
}

// A later trace reads what an earlier one painted: a sink that paints white erases the
// stretch the first trace passed, so the second, starting on it, finds nothing to follow.
TEST_F(SpeedsAlongLine, ALaterTraceReadsWhatAnEarlierOnePainted) {
    const std::vector<measure::Crossing> crossings = {{20, 40}, {24, 36}};
    const sweep::LineSpeeds kept =
        sweep::speedsAlongLine(pic, crossings, 100, scales, [](double, double, surface::Colour) {});
    EXPECT_EQ(kept.speeds, (std::vector<float>{36, 36}));
    const sweep::LineSpeeds erased = sweep::speedsAlongLine(
        pic, crossings, 100, scales,
        [this](double x, double y, surface::Colour) { pic.pset(x, y, surface::kWhite); });
    EXPECT_EQ(erased.speeds, (std::vector<float>{36, 50}));
    ASSERT_TRUE(erased.avgV);
    EXPECT_EQ(*erased.avgV, 43);
}

}  // namespace
