// SPDX-License-Identifier: MIT
// Region gestures driven through the script runner on a generated lane image: three vehicles
// at 1 m/s, 20 s apart. The image is 116 x 56 pixels with L = 60 m and T = 2 min, so a column
// is 1 s and a row 1 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace {

using testing_support::lines;

using testing_support::readText;
using testing_support::TempDir;

constexpr int kW = 116, kH = 56;

class GesturesE2E : public ::testing::Test {
protected:
    TempDir dir;

    void SetUp() override {
        QImage lane(kW, kH, QImage::Format_RGB32);
        lane.fill(Qt::white);
        for (int x0 : {0, 20, 40})
            for (int x = x0; x < kW; ++x)
                if (int y = kH - 1 - (x - x0); y >= 0) lane.setPixel(x, y, qRgb(0, 0, 0));
        lane.save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP");
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n60\n2\n");
    }
    e2e::ScriptRun run(const std::string& body) {
        return e2e::runScript(dir.path(),
                              "answer \"" + (dir / "Open_all.txt").string() + "\"\n" + body);
    }
    std::vector<std::string> log() { return lines(readText(dir / "Edie.txt")); }
};

// v, k and q as the measurement readout shows them.
struct Readout {
    double v = -1, k = -1, q = -1;
};
Readout parse(const std::string& text) {
    Readout r;
    std::sscanf(text.c_str(), "v = %lf km/hr, k = %lf veh/km, and q = %lf veh/hr", &r.v, &r.k,
                &r.q);
    return r;
}

TEST_F(GesturesE2E, SquareFromAnyCornerIsMeasuredLoggedAndPlotted) {
    auto first =
        run("menu mnuSquare\ndrag pic(0) 30 10 70 40\nprint Text3\nprint measureCount\n"
            "print X1(0)\nprint Y1(0)\nprint X2(0)\nprint Y2(0)\nprint X3(0)\n"
            "print Y3(0)\nprint X4(0)\nprint Y4(0)\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.out.size(), 10u);
    Readout r = parse(first.out[0]);
    EXPECT_NEAR(r.v, 3.6, 0.05);  // 1 m/s
    EXPECT_NEAR(r.k, 50, 4);      // 20 m apart
    EXPECT_NEAR(r.q, 180, 15);    // 20 s apart
    EXPECT_EQ(first.out[1], "1");
    const std::vector<std::string> corners(first.out.begin() + 2, first.out.end());
    EXPECT_EQ(corners, (std::vector<std::string>{"30", "10", "30", "40", "70", "40", "70", "10"}));
    auto firstLog = log();
    ASSERT_EQ(firstLog.size(), 3u);
    EXPECT_EQ(firstLog[1], "**NEW SQUARE:**");
    EXPECT_EQ(firstLog[2].substr(0, 14), " 1            ");

    auto reversed = run("menu mnuSquare\ndrag pic(0) 70 40 30 10\nprint Text3\n");
    ASSERT_EQ(reversed.exitCode, 0) << reversed.err;
    EXPECT_EQ(reversed.out[0], first.out[0]);
    EXPECT_EQ(log(), firstLog);
}

TEST_F(GesturesE2E, SquareOfZeroWidthIsNotMeasured) {
    auto r = run("menu mnuSquare\ndrag pic(0) 30 10 30 40\nprint Text3\nprint measureCount\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, (std::vector<std::string>{"Text3", "0"}));
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(GesturesE2E, TrapezoidInTwoStages) {
    auto r =
        run("menu mnuTrapezoid\n"
            "press pic(0) 30 10\nmove pic(0) 40 40\nrelease pic(0) 40 40\n"
            "print XY2ok\nmove pic(0) 75 40 none\nmove pic(0) 80 40 none\n"
            "press pic(0) 80 40\nrelease pic(0) 80 40\n"
            "print XY2ok\nprint X3(0)\nprint X4(0)\nprint Y4(0)\nprint Text3\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 6u);
    EXPECT_EQ(r.out[0], "1");
    EXPECT_EQ(r.out[1], "0");
    EXPECT_EQ(r.out[2], "80");
    EXPECT_EQ(r.out[3], "70");
    EXPECT_EQ(r.out[4], "10");
    EXPECT_NEAR(parse(r.out[5]).v, 3.6, 0.05);
    auto l = log();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1], "**NEW TRAPEZOID:**");
}

TEST_F(GesturesE2E, LineCountsItsCrossingsAndGivesItsSpeed) {
    // The vehicles cross row 30 at columns 25, 45 and 65; the end row 31 snaps to 30.
    auto r =
        run("seed 7\nmenu mnuLine\npress pic(0) 10 30\nmove pic(0) 110 31\nprint Text3\n"
            "release pic(0) 110 31\nprint Y2(0)\nprint Text3\nprint waveSpeed\n"
            "print pickColor\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 5u);
    EXPECT_EQ(r.out[0],
              "line v = -0.04 km/hr       - # vehs = -        - T = - sec        - q = - veh/km");
    EXPECT_EQ(r.out[1], "30");
    EXPECT_EQ(r.out[2],
              "avg v = -harmonic v = - km/hrline v = 0.00 km/hr - # vehs = 3 - T = 100 sec  - "
              "relative flow = 108.0 veh/km");
    EXPECT_EQ(r.out[3], "0");
    EXPECT_NE(r.out[4], "16711680");  // replaced by a random colour
    auto l = log();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1], "**NEW LINE:**");
}

TEST_F(GesturesE2E, LinesSnapToVerticalAndCountOnlyRightAndDown) {
    // Within 5 pixels of vertical: snapped, speed 999, time span n / 999. Column 50 meets the
    // vehicles at rows 5, 25 and 45.
    auto vertical =
        run("menu mnuLine\ndrag pic(0) 50 5 53 50\nprint X2(0)\nprint waveSpeed\n"
            "print Text3\n");
    ASSERT_EQ(vertical.exitCode, 0) << vertical.err;
    EXPECT_EQ(vertical.out[0], "50");
    EXPECT_EQ(vertical.out[1], "999");
    EXPECT_NE(vertical.out[2].find("line v = 999.00 km/hr - # vehs = 3 - T = 0 sec  - relative "
                                   "flow = 3596400.0 veh/km"),
              std::string::npos)
        << vertical.out[2];
    // Right to left: nothing counted, the drag's readout stays.
    auto backwards = run("menu mnuLine\ndrag pic(0) 110 30 10 30\nprint Text3\n");
    ASSERT_EQ(backwards.exitCode, 0) << backwards.err;
    EXPECT_EQ(backwards.out[0].substr(0, 21), "line v = 0.00 km/hr  ");
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(GesturesE2E, ZeroHeightSquareIsLoggedWithoutSpeedAndDensity) {
    auto r = run("menu mnuSquare\ndrag pic(0) 30 20 70 20\nprint Text3\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out[0], "v = - km/hr, k = - veh/km, and q = 0.0 veh/hr");
    auto l = log();
    ASSERT_EQ(l.size(), 3u);
    // Lane, no speed, no density, q = 0, the position of corner 1 (row 20: 40 m), the diagonal.
    EXPECT_EQ(l[2].substr(0, 60),
              " 1 " + std::string(39, ' ') + " 0 " + std::string(11, ' ') + " 40 ");
}

TEST_F(GesturesE2E, MeasurementPlotsItsPointAndFileSaveUsesTheReadout) {
    auto r =
        run("menu mnuSquare\ndrag pic(0) 30 10 70 40\nprint Text3\nsave picLg(0) qk.bmp\n"
            "menu mnuSave\nclick Command1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Readout m = parse(r.out[0]);
    QImage qk(QString::fromStdString((dir / "qk.bmp").string()));
    ASSERT_FALSE(qk.isNull());
    // The point's centre: column 40 + 200 k / 160, row 220 - 200 q / 3500; a white-filled
    // circle of radius 2 with a dark outline.
    const int col = static_cast<int>(std::lround(40 + 200 * m.k / 160));
    const int row = static_cast<int>(std::lround(220 - 200 * m.q / 3500));
    EXPECT_EQ(qk.pixel(col, row) & 0xffffff, 0xffffffu);
    int dark = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) dark += (qk.pixel(col + dx, row + dy) & 0xffffff) == 0;
    EXPECT_GE(dark, 6);
    std::string name = r.out[0];
    for (char& c : name)
        if (c == '/') c = '_';
    EXPECT_TRUE(std::filesystem::exists(dir / (name + "_Lane_1.bmp"))) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / "1 Lane_save.bmp"));
}

TEST_F(GesturesE2E, RightAndMiddleButtons) {
    auto r =
        run("menu mnuSquare\npress pic(0) 30 10 right\nrelease pic(0) 30 10 right\n"
            "press pic(0) 30 10 middle\nrelease pic(0) 50 30 middle\nprint measureCount\n"
            "menu mnuFollowPlatoon\nrelease pic(0) 50 30 middle\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("popup: mnuContext"), std::string::npos);
    EXPECT_EQ(r.out, std::vector<std::string>{"0"});
    auto l = log();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], "**NEW Follow Platoon:**");
}

TEST_F(GesturesE2E, ClickModesLeaveTheClickedPixelAsItWas) {
    // (25, 30) is on the first vehicle's line.
    auto r =
        run("menu mnuEta\npress pic(0) 25 30\nsave pic(0) pressed.bmp\n"
            "release pic(0) 25 30\nsave pic(0) released.bmp\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QImage pressed(QString::fromStdString((dir / "pressed.bmp").string()));
    QImage released(QString::fromStdString((dir / "released.bmp").string()));
    EXPECT_EQ(pressed.pixel(25, 30) & 0xffffff, 0xffffffu);  // the 1-pixel rubber box
    EXPECT_EQ(released.pixel(25, 30) & 0xffffff, 0u);
    auto l = log();
    ASSERT_EQ(l.size(), 3u);
    // The wave speed starts at the third print zone, column 29.
    EXPECT_EQ(l[1], "**NEW Eta:**, w=            -19.7624 ");
    EXPECT_EQ(l[2], "img  time    tau     d   Vleader     k   q");
}

TEST_F(GesturesE2E, PointerReadout) {
    auto r = run("move pic(0) 0 0 none\nprint Label4\nmove pic(0) 30 10 none\nprint Label4\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, (std::vector<std::string>{"t, sec = 0.0| x, m = 60.0|xPix = 0|yPix = 0",
                                               "t, sec = 30.0| x, m = 50.0|xPix = 30|yPix = 10"}));
}

// A one-lane set in its own folder: the picture as lane1.bmp with L metres and T minutes.
class OneLane {
public:
    OneLane(const QImage& lane, const std::string& L, const std::string& T) {
        lane.save(QString::fromStdString((dir.path() / "lane1.bmp").string()), "BMP");
        testing_support::writeText(dir.path() / "Open_all.txt",
                                   "1\nlane1.bmp\n" + L + "\n" + T + "\n");
    }
    e2e::ScriptRun run(const std::string& body) {
        return e2e::runScript(dir.path(),
                              "answer \"" + (dir.path() / "Open_all.txt").string() + "\"\n" + body);
    }

private:
    TempDir dir;
};

QImage white(int w, int h) {
    QImage lane(w, h, QImage::Format_RGB32);
    lane.fill(Qt::white);
    return lane;
}

// A Line of zero length probes the pixel it denotes and the one directly below: at a half row
// that is the even row and the next, never a row twice or a row skipped.
TEST(LineProbeE2E, ReadsTheCursorPixelAndTheOneBelowAtHalfRows) {
    QImage lane = white(50, 50);
    lane.setPixel(10, 23, qRgb(0, 0, 0));
    OneLane set(lane, "50", "1");
    struct ProbeCase {
        std::string y;
        std::string vehicles;  // "-" for none
    };
    for (const ProbeCase& c : std::vector<ProbeCase>{
             {"21.5", "1"}, {"22", "1"}, {"22.5", "1"}, {"23", "1"}, {"23.5", "-"}}) {
        auto r = set.run("menu mnuLine\ndrag pic(0) 10 " + c.y + " 10 " + c.y + "\nprint Text3\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.out.size(), 1u);
        EXPECT_NE(r.out[0].find("# vehs = " + c.vehicles + " "), std::string::npos)
            << "at row " << c.y << ": " << r.out[0];
    }
}

// Vehicles at 1 m/s, 20 s apart, on a picture 2696 columns wide (T = 45 min: a column is 1 s)
// and 26 rows high (L = 30 m: a row is 1 m): every rectangle holds k = 50 veh/km, q = 180 veh/h
// and v = 3.6 km/h, however wide, also wider than 2500 columns.
TEST(WideSquareE2E, IsMeasuredOverItsWholeWidth) {
    constexpr int w = 2696, h = 26;
    QImage lane = white(w, h);
    for (int x0 = -h; x0 < w; x0 += 20)
        for (int x = std::max(x0, 0); x < w; ++x)
            if (int y = h - 1 - (x - x0); y >= 0) lane.setPixel(x, y, qRgb(0, 0, 0));
    OneLane set(lane, "30", "45");
    for (const char* right : {"650", "2550", "2690"}) {
        auto r = set.run("menu mnuSquare\ndrag pic(0) 50 3 " + std::string(right) +
                         " 23\nprint Text3\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.out.size(), 1u);
        const Readout got = parse(r.out[0]);
        EXPECT_NEAR(got.v, 3.6, 0.05) << right << ": " << r.out[0];
        EXPECT_NEAR(got.k, 50, 1) << right << ": " << r.out[0];
        EXPECT_NEAR(got.q, 180, 4) << right << ": " << r.out[0];
    }
}

}  // namespace
