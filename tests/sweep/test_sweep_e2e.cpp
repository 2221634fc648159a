// SPDX-License-Identifier: MIT
// The program driven through a script: a Line gesture with "Pl&ot speeds in line mode" on
// measures the crossing vehicles' speeds, shows them in Text3 and draws the speed panel.
#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace {

using testing_support::TempDir;

constexpr QRgb kGreen = 0x00ff00;
constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x0000ff;
constexpr QRgb kGrey = 0x6f6f6f;
constexpr QRgb kWhite = 0xffffff;

// One lane of 296 x 96 pixels, L = 500 m, T = 15 min: tf = 300 and xf = 3, so a trajectory
// climbing one row per column runs at 6 km/h. Three of those cross row 50 at columns 60, 120
// and 180, and a staircase (one row every two columns) crosses it at columns 240 and 241.
class SpeedsAlongLineE2E : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        QImage image(296, 96, QImage::Format_RGB32);
        image.fill(Qt::white);
        const auto ink = [&](int x, int y) {
            if (image.rect().contains(x, y)) image.setPixel(x, y, qRgb(0, 0, 0));
        };
        for (int k = -50; k <= 50; ++k)
            for (int x0 : {60, 120, 180}) ink(x0 + k, 50 - k);
        for (int j = -25; j <= 25; ++j) {
            ink(240 + 2 * j, 50 - j);
            ink(241 + 2 * j, 50 - j);
        }
        image.save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP");
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n500\n15\n");
    }
};

TEST_F(SpeedsAlongLineE2E, LineGestureShowsTheMeansAndDrawsTheSpeedPanel) {
    const auto run = e2e::runScript(dir.path(), "answer \"" + (dir / "Open_all.txt").string() +
                                                    "\"\n"
                                                    "menu mnuLine\n"
                                                    "menu mnuPlot_speeds_in_line_mode\n"
                                                    "drag pic(0) 10 50 290 50\n"
                                                    "print Text3\n"
                                                    "print lastSpeed\n"
                                                    "save picLg(0) panel.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each count probe meets a trajectory one row above it, so the 45-degree vehicles are
    // swept 10 rows in 11 columns (5.45 km/h); the staircase is bridged onto and climbs 4
    // rows in 11 columns (2.18 km/h). A horizontal line of 280 columns spans 840 s.
    ASSERT_EQ(run.out.size(), 2u);
    EXPECT_EQ(run.out[0],
              "avg v = 4.64harmonic v = 3.97 km/hrline v = 0.00 km/hr - # vehs = 4 - T = 840 "
              "sec  - relative flow = 17.1 veh/km");
    EXPECT_EQ(run.out[1], "2.1818182468414307")
        << "lastSpeed: the staircase's, in single precision";

    QImage panel(QString::fromStdString((dir / "panel.bmp").string()));
    ASSERT_EQ(panel.width(), 246);
    ASSERT_EQ(panel.height(), 230);
    const auto at = [&](int x, int y) { return panel.pixel(x, y) & 0xffffff; };
    // x axis 0..4 vehicles, y axis 0..6 km/h: vehicle 1 at (85, 36.4) with the green mark,
    // vehicle 4 at (220, 134.5) with the red one, joined in blue along row 36; vehicle 2's
    // circle has radius 1, the line-mode option's circleDiameter.
    EXPECT_EQ(at(82, 36), kGreen);
    EXPECT_EQ(at(223, 135), kRed);
    EXPECT_EQ(at(110, 36), kBlue);
    EXPECT_EQ(at(130, 37), kBlue);
    EXPECT_EQ(at(130, 38), kWhite);
    // The correlation bar: r = 0.83 from column 130 to about 204.
    EXPECT_EQ(at(131, 17), kGrey);
    EXPECT_EQ(at(200, 17), kGrey);
    EXPECT_EQ(at(208, 17), kWhite);
    EXPECT_EQ(at(125, 17), kWhite);
}

}  // namespace
