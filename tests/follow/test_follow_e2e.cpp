// SPDX-License-Identifier: MIT
// Platoon and loop-detector clicks through the script runner: exact log lines and corner
// records on small generated lane images, and the sample set against its simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"
#include "support/vehicles.h"

namespace {

using testing_support::lines;

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::readText;
using testing_support::TempDir;

// The prints of the corners of batch records first..last, four per record: X1 Y1 ... X4 Y4.
std::string printRecords(int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i)
        for (const char* n : {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"})
            s += "print area" + std::string(n) + "(" + std::to_string(i) + ")\n";
    return s;
}

// A one-lane set: the picture as lane1.bmp and its list file with L metres and T minutes.
void writeSet(const fs::path& dir, const QImage& lane, int L, int T) {
    ASSERT_TRUE(lane.save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP"));
    testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n" + std::to_string(L) + "\n" +
                                                         std::to_string(T) + "\n");
}

QImage whitePicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// With a width of 60 T - 4 and a height of L - 4 pixels, a column is 1 s and a row 1 m.
//
// Platoon: stopped vehicles on rows 10, 20, 26, 32 and 38 of a 116 x 56 picture (L = 60 m,
// T = 2 min). A dragged line of slope 1 sets the wave speed to -3.6 km/h, one row a column. The
// click on the leader (5, 10) gives, with W = 3 and N = 2, the areas of corners (c - 2, 18),
// (c - 6, 18), (c + 5, 29), (c + 9, 29) for c = 18, 23, 28 (walked as in the unit tests). In
// Platoon mode only the sides P2-P3 and P1-P4 count: each meets the vehicles on rows 20 and
// 26, at rows 19 and 25 (one above the run), P1-P4 eight columns later than P2-P3. So D = 0,
// T = 8 columns, and with A = 4 * 11 / 60000 (single precision) k = 8 * 15 / (900 A) =
// 181.818177992832 veh/km; q = 0, v = 0. The record ends with 60 - 18 = 42 m and
// sqrt(15^2 + 15^2).
TEST(FollowE2E, PlatoonClickMeasuresEachAreaOnce) {
    TempDir dir;
    QImage lane = whitePicture(116, 56);
    for (int y : {10, 20, 26, 32, 38})
        for (int x = 0; x < 116; ++x) lane.setPixel(x, y, qRgb(0, 0, 0));
    writeSet(dir.path(), lane, 60, 2);
    const auto run = e2e::runScript(dir.path(), "answer " + quoted(dir / "Open_all.txt") +
                                                    "\nseed 7\n"
                                                    "menu mnuLine\n"
                                                    "drag pic(0) 0 6 40 46\n"
                                                    "print waveSpeed\n"
                                                    "menu mnuFollowPlatoon\n"
                                                    "type Text1(5) 3\n"
                                                    "type Text1(6) 2\n"
                                                    "type Text1(7) 3\n"
                                                    "release pic(0) 5 10\n"
                                                    "print measureCount\n"
                                                    "print seriesNumber\n"
                                                    "print nAreas\n"
                                                    "print areaIndex\n" +
                                                    printRecords(1, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expectedOut = {
        "-3.6", "3",  "2",  "3",  "4",  "16", "18", "12", "18", "23", "29", "27", "29", "21", "18",
        "17",   "18", "28", "29", "32", "29", "26", "18", "22", "18", "33", "29", "37", "29"};
    EXPECT_EQ(run.out, expectedOut);
    const std::string record =
        " 1             0             181.818177992832            0             42            "
        "21.2132034355964 ";
    const std::vector<std::string> expectedLog = {
        " Lane         Speed         Density       Flow          X1",
        "**NEW LINE:**",
        "**NEW Follow Platoon:**",
        record,
        record,
        record};
    EXPECT_EQ(lines(readText(dir / "Edie.txt")), expectedLog);
}

// Loop detector: vehicles at 1 m/s, one every 8 s (the diagonals y = 8 j + 5 - x), on a
// 236 x 56 picture (L = 60 m, T = 4 min). dt = 7 s and dx = 8 m give 7 x 8 pixel intervals
// 8 columns apart, so every interval sees the same two vehicles: one enters the left side at
// mid-height and leaves the top, the other enters the bottom and leaves the right side. The
// counter records them one pixel before their runs, and the offsets cancel: D = 7 rows and
// T = 7 columns, so k = 125 veh/km and q = 450 veh/h up to the single-precision area, and
// v = 3.6 km/h. The record ends with 60 - 20 = 40 m and sqrt(11^2 + 4^2).
TEST(FollowE2E, LoopDetectorClickMeasures22Intervals) {
    TempDir dir;
    QImage lane = whitePicture(236, 56);
    for (int K = 5; K < 236 + 56 + 8; K += 8)
        for (int x = 0; x < 236; ++x)
            if (K - x >= 0 && K - x < 56) lane.setPixel(x, K - x, qRgb(0, 0, 0));
    writeSet(dir.path(), lane, 60, 4);
    const auto run = e2e::runScript(dir.path(), "answer " + quoted(dir / "Open_all.txt") +
                                                    "\nseed 7\n"
                                                    "menu mnuLoopDetector\n"
                                                    "type Text1(5) 7\n"
                                                    "type Text1(3) 8\n"
                                                    "release pic(0) 20 20\n"
                                                    "print measureCount\n"
                                                    "print seriesNumber\n"
                                                    "print nAreas\n"
                                                    "print areaIndex\n" +
                                                    printRecords(1, 1) + printRecords(22, 22));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expectedOut = {"22",  "2",  "22",  "23", "21",  "20",  "21",
                                                  "28",  "28", "28",  "28", "20",  "189", "20",
                                                  "189", "28", "196", "28", "196", "20"};
    EXPECT_EQ(run.out, expectedOut);
    std::vector<std::string> expectedLog = {
        " Lane         Speed         Density       Flow          X1", "**NEW Loop Detector:**"};
    for (int i = 0; i < 22; ++i)
        expectedLog.push_back(
            " 1             3.6           124.999996661375            450           40            "
            "11.7046999107196 ");
    EXPECT_EQ(lines(readText(dir / "Edie.txt")), expectedLog);
}

// ---- The sample set: a signal stops each lane's traffic for 40 s, the queue discharges at
// capacity behind a backward wave, and free flow returns. 2400 x 600 pixels for 10 min and
// 500 m: a column is 0.2496 s, a row 0.8278 m.

class FollowSampleSet : public ::testing::Test {
protected:
    static fs::path dir() { return testing_support::sampleSet(); }
    static std::vector<double> truth(const std::string& key) {
        return testing_support::sampleTruth(key);
    }
    struct Point {
        double k, q;
    };
    // k and q of the log records after the last marker line. A record holds the lane, v
    // (empty when it has none), k, q and two positions.
    static std::vector<Point> records() {
        std::vector<Point> out;
        for (const std::string& line : lines(readText(dir() / "Edie.txt"))) {
            if (line.rfind("**", 0) == 0) out.clear();
            if (line.rfind(" 1 ", 0) != 0) continue;
            std::istringstream in(line);
            std::vector<double> items;
            for (double item; in >> item;) items.push_back(item);
            if (items.size() < 5) continue;
            const std::size_t k = items.size() == 6 ? 2 : 1;
            out.push_back({items[k], items[k + 1]});
        }
        return out;
    }
};

// A click on a stopped leader inside lane 1's queue (row 100, 73 m upstream of the stop line,
// 14 s after that row stopped). The areas along its follower hold stopped vehicles, and the
// last ones also the discharge behind the wave, so every point lies on the congested branch:
// the line q = w (k_jam - k) from the jam (121.4 veh/km, 0) to capacity (21.9, 1968).
//
// How near: an area spans N = 5 vehicles along the wave line, about 5 jam spacings of 9.9 rows.
// Its far sides lie 2 pixels off the trajectories it met (the corner shifts) and one pixel past
// the last run (the first clear probe), so its height misses the ideal N spacings by up to
// about 6 rows of 50: the density may be up to 12 % of k_jam off the line at the same flow.
TEST_F(FollowSampleSet, PlatoonClickInTheWaveLiesOnTheCongestedBranch) {
    const auto run = e2e::runScript(dir(), "answer " + quoted(dir() / "Open_all.txt") +
                                               "\nmenu mnuFollowPlatoon\n"
                                               "type Text1(7) 10\n"
                                               "release pic(0) 560 100\n"
                                               "print measureCount\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const double kJam = truth("lane 1 jam_density_vpkm")[0];
    const double kC = truth("lane 1 capacity_density_vpkm")[0];
    const double qC = truth("lane 1 capacity_flow_vph")[0];
    const double w = -truth("lane 1 wave_speed_kmh")[0];
    const std::vector<Point> points = records();
    ASSERT_EQ(points.size(), 10u) << "every area is logged";
    int inJam = 0, discharging = 0;
    for (const Point& p : points) {
        EXPECT_GT(p.k, kC);
        EXPECT_LT(p.q, qC);
        EXPECT_NEAR(p.k, kJam - p.q / w, 0.12 * kJam) << "k " << p.k << ", q " << p.q;
        inJam += p.q == 0;
        discharging += p.q > 0.5 * qC;
    }
    EXPECT_GT(inJam, 0);
    EXPECT_GT(discharging, 0) << "the batch reaches the discharge";
}

// Marks made permanent are no trajectories. A Square over lane 1's jam, then a Platoon click
// whose areas, circles and labels cover it, made permanent by "Save Changes" (or its paths by
// "permanent changes"): the same Square gives the same readout as before, while the saved
// bitmap and the window hold the marks.
TEST_F(FollowSampleSet, MarksMadePermanentLeaveLaterMeasurementsAsTheyWere) {
    const std::vector<double> jam = truth("lane 1 rect jam");
    const std::string square = "menu mnuSquare\ndrag pic(0) " + std::to_string(int(jam[0])) + " " +
                               std::to_string(int(jam[1])) + " " + std::to_string(int(jam[2])) +
                               " " + std::to_string(int(jam[3])) + "\nprint Text3\n";
    struct Case {
        std::string name, before, after;
    };
    for (const Case& c : {Case{"Save Changes", "", "click Command1\n"},
                          Case{"permanent changes", "check Check1\n", ""}}) {
        TempDir copy;
        for (const char* name : {"Open_all.txt", "lane1.bmp", "lane2.bmp", "lane3.bmp"})
            fs::copy_file(dir() / name, copy / name);
        const auto run =
            e2e::runScript(copy.path(), "answer " + quoted(copy / "Open_all.txt") + "\nseed 3\n" +
                                            square + c.before +
                                            "menu mnuFollowPlatoon\ncheck Check3\n"
                                            "type Text1(7) 10\nrelease pic(0) 560 100\n" +
                                            c.after + square + "save pic(0) shown.bmp\n");
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        ASSERT_EQ(run.out.size(), 2u) << c.name;
        EXPECT_EQ(run.out[0], "v = 0.0 km/hr, k = 120.8 veh/km, and q = 0.0 veh/hr") << c.name;
        EXPECT_EQ(run.out[1], run.out[0]) << c.name;

        const QImage lane(QString::fromStdString((copy / "lane1.bmp").string()));
        const auto marked = [&](const fs::path& file) {
            const QImage image(QString::fromStdString(file.string()));
            int differ = 0;
            for (int y = 0; y < lane.height(); ++y)
                for (int x = 0; x < lane.width(); ++x)
                    differ += image.pixel(x, y) != lane.pixel(x, y);
            return differ;
        };
        if (c.after.empty()) continue;  // the areas' paths only
        EXPECT_GT(marked(copy / "shown.bmp"), 1000) << c.name << ": the window shows the marks";
        EXPECT_GT(marked(copy / "1 Lane_save.bmp"), 1000) << c.name << ": saved with the marks";
    }
}

// A loop detector 50 m long (rows 150 to 210, 376 m to 326 m) in lane 1, 22 intervals of 10 s
// from 100 s on: free flow, the queue, its discharge at capacity and free flow again.
//
// Tolerance. Each measured interval is compared with the simulation over the same rectangle
// in seconds and metres. The counter places every crossing within a pixel or two of where the
// vehicle really crossed: a side at a fractional column or row is read at the nearest pixel
// (half a pixel), a trajectory pixel is the vehicle's position rounded to a pixel (half a
// pixel), and the counter's probe also reads the row below the cursor (one more row). So each
// crossing belongs to a true crossing of the rectangle moved by at most 1 column (0.25 s) at
// the vertical sides and 2 rows (1.66 m) at the horizontal ones. The measured time spent and
// distance travelled must therefore lie between the true totals over the interval shrunk and
// grown by those margins on every side. For 10 s and 50 m that allows about 5 % + 7 % for a
// uniform state, and in the queue one stopped vehicle more or less at a horizontal edge
// (spacing 8.2 m), 1 / 50 m = 20 veh/km.
TEST_F(FollowSampleSet, LoopDetectorAcrossTheWaveAgreesWithTheSimulation) {
    const auto run = e2e::runScript(dir(), "answer " + quoted(dir() / "Open_all.txt") +
                                               "\nmenu mnuLoopDetector\n"
                                               "type Text1(5) 10\n"
                                               "type Text1(3) 50\n"
                                               "release pic(0) 400 150\n" +
                                               printRecords(1, 22));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), 22u * 8);
    const std::vector<Point> points = records();
    ASSERT_EQ(points.size(), 22u) << "every interval is logged";

    const double L = truth("length_m")[0], T = truth("duration_min")[0];
    const double w = truth("width_px")[0], h = truth("height_px")[0];
    auto timeOfColumn = [&](double c) { return c * T * 60 / (w + 4); };
    auto distanceOfRow = [&](double r) { return L * (1 - r / (h + 4)); };
    const testing_support::VehiclePaths sim =
        testing_support::readVehicles(dir() / "vehicles.txt", 1);
    constexpr double kMarginCols = 1, kMarginRows = 2;
    bool sawJam = false, sawCapacity = false;
    for (int a = 0; a < 22; ++a) {
        const double X1 = std::stod(run.out[8 * a]), Y1 = std::stod(run.out[8 * a + 1]);
        const double Y2 = std::stod(run.out[8 * a + 3]), X3 = std::stod(run.out[8 * a + 4]);
        const double areaKmH = (distanceOfRow(Y1) - distanceOfRow(Y2)) / 1000 *
                               (timeOfColumn(X3) - timeOfColumn(X1)) / 3600;
        auto bound = [&](double grow, double& k, double& q) {
            const auto [timeS, distM] = testing_support::exactTotals(
                sim, timeOfColumn(X1 - grow * kMarginCols), timeOfColumn(X3 + grow * kMarginCols),
                distanceOfRow(Y2 + grow * kMarginRows), distanceOfRow(Y1 - grow * kMarginRows));
            k = timeS / 3600 / areaKmH;
            q = distM / 1000 / areaKmH;
        };
        double kLow, qLow, kHigh, qHigh;
        bound(-1, kLow, qLow);
        bound(1, kHigh, qHigh);
        const Point& p = points[a];
        EXPECT_GE(p.k, kLow) << "interval " << a + 1;
        EXPECT_LE(p.k, kHigh) << "interval " << a + 1;
        EXPECT_GE(p.q, qLow) << "interval " << a + 1;
        EXPECT_LE(p.q, qHigh) << "interval " << a + 1;
        sawJam = sawJam || (p.q == 0 && p.k > 100);
        sawCapacity = sawCapacity || p.q > 1900;
    }
    EXPECT_TRUE(sawJam && sawCapacity) << "the detector sees the queue and its discharge";
}

}  // namespace
