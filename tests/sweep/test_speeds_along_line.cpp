// SPDX-License-Identifier: MIT
// Speeds along a line: one short sweep per crossing vehicle, the two means and the panel.
#include "gestures/speeds_along_line.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gestures/sweep.h"
#include "lane_picture.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using sweep_test::pixel;
using testing_support::FakeUi;

constexpr surface::Colour kGreen = 65280;

class SpeedsAlongLineTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    QImage image = sweep_test::lanePicture(120, 60);
    std::optional<double> avgV, hrmV;

    // A trajectory through (x, y) climbing `rise` rows per column (-1: stepping down).
    void trajectory(int x, int y, int rise) {
        for (int k = -30; k <= 30; ++k) {
            const int px = x + k, py = y - rise * k;
            if (image.rect().contains(px, py)) image.setPixel(px, py, qRgb(0, 0, 0));
        }
    }
    // Shows the image at 10 pixels a second (45 degrees is 36 km/h) and measures the given
    // crossing points.
    void measure(const std::vector<std::pair<float, float>>& crossings) {
        sweep_test::showLane(form, image);
        form.tf = 9000;
        for (std::size_t i = 0; i < crossings.size(); ++i)
            form.crossPoints[i + 1] = {crossings[i].first, crossings[i].second};
        gestures::calc_speeds_along_line(form, 0, static_cast<int>(crossings.size()), avgV, hrmV);
    }
};

TEST_F(SpeedsAlongLineTest, MeansOfTheVehiclesSpeedsJustAfterTheLine) {
    trajectory(20, 40, 1);
    trajectory(50, 40, 1);
    trajectory(80, 30, -1);
    // The third crossing has no trajectory to follow: it counts with 50 km/h.
    measure({{20, 40}, {50, 40}, {80, 30}, {100, 10}});
    ASSERT_TRUE(avgV && hrmV);
    const float v[] = {36, 36, -36, 50};
    EXPECT_EQ(*avgV, (v[0] + v[1] + v[2] + v[3]) / 4.0f);
    double S2 = 0;
    for (float s : v) S2 += 1 / (s + 1e-24);
    EXPECT_DOUBLE_EQ(*hrmV, 4 / S2);
    // The sweeps painted the first 10 columns after each crossing, in green until their
    // first speed sample (every 100 columns here); the start pixels stay black.
    EXPECT_EQ(pixel(form, 20, 40), 0);
    EXPECT_EQ(pixel(form, 25, 35), kGreen);
    EXPECT_EQ(pixel(form, 31, 29), kGreen);
    EXPECT_EQ(pixel(form, 32, 28), 0);
    // The panel: 4 vehicles on a 180-pixel frame.
    EXPECT_EQ(form.qkWidth, 180);
    EXPECT_EQ(form.qkY0[0], 200);
}

TEST_F(SpeedsAlongLineTest, OneVehicleGivesItsSpeedTwice) {
    trajectory(20, 40, 1);
    measure({{20, 40}});
    ASSERT_TRUE(avgV && hrmV);
    EXPECT_FLOAT_EQ(*avgV, 36);
    EXPECT_FLOAT_EQ(*hrmV, 36);
    EXPECT_EQ(form.lastSpeed, 36);
}

TEST_F(SpeedsAlongLineTest, AStoppedVehicleDrivesTheHarmonicMeanToNearlyZero) {
    trajectory(20, 40, 1);
    trajectory(50, 20, 0);
    measure({{20, 40}, {50, 20}});
    ASSERT_TRUE(avgV && hrmV);
    EXPECT_FLOAT_EQ(*avgV, 18);
    EXPECT_LT(*hrmV, 1e-23);
    EXPECT_GT(*hrmV, 0);
}

TEST_F(SpeedsAlongLineTest, NoCrossingNoValue) {
    measure({});
    EXPECT_FALSE(avgV);
    EXPECT_FALSE(hrmV);
}

TEST_F(SpeedsAlongLineTest, BeyondTwoHundredVehiclesOnlyTheFirst200Count) {
    form.crossPoints.resize(251);
    std::vector<std::pair<float, float>> crossings(250, {5, 5});
    measure(crossings);
    ASSERT_TRUE(avgV && hrmV);
    EXPECT_EQ(*avgV, 50);
    EXPECT_TRUE(ui.toldAbout("the first 200"));
}

}  // namespace
