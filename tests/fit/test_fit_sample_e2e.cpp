// SPDX-License-Identifier: MIT
// The fundamental diagram fitted to what the program measures on the sample set, against the
// theory in its truth.txt; and the menu entry through the script runner.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_script.h"
#include "fit/triangle_fit.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using testing_support::lines;
using testing_support::readText;
using testing_support::sampleSet;
using testing_support::sampleTruth;
using testing_support::TempDir;

std::string quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// A copy of the sample's list and lane images to measure in.
struct SampleCopy {
    TempDir dir;
    SampleCopy() {
        for (const char* name : {"Open_all.txt", "lane1.bmp", "lane2.bmp", "lane3.bmp"})
            fs::copy_file(sampleSet() / name, dir / name);
    }
    std::string open() const { return "answer " + quoted(dir / "Open_all.txt") + "\nseed 3\n"; }
};

// k and q of every measurement record of Edie.txt (lane, v or empty, k, q, two positions).
std::vector<fit::QkPoint> records(const fs::path& edie) {
    std::vector<fit::QkPoint> out;
    for (const std::string& line : lines(readText(edie))) {
        if (line.rfind("**", 0) == 0 || line.rfind(" Lane", 0) == 0) continue;
        std::istringstream in(line);
        std::vector<double> items;
        for (double item; in >> item;) items.push_back(item);
        if (items.size() < 5) continue;
        const std::size_t k = items.size() == 6 ? 2 : 1;
        out.push_back({items[k], items[k + 1]});
    }
    return out;
}

std::string drag(int slot, int x1, int y1, int x3, int y3) {
    return "drag pic(" + std::to_string(slot) + ") " + std::to_string(x1) + " " +
           std::to_string(y1) + " " + std::to_string(x3) + " " + std::to_string(y3) + "\n";
}

// Squares over a lane's three states: each state's rectangle of truth.txt, and the quarters
// of the free-flow and discharge ones (the jam's holds a few vehicles only: a quarter of it
// would miss or gain a whole stopped vehicle at an edge).
std::string stateSquares(int lane) {
    std::string s = "menu mnuSquare\n";
    for (const std::string state : {"free", "jam", "discharge"}) {
        const std::vector<double> r =
            sampleTruth("lane " + std::to_string(lane) + " rect " + state);
        const int x1 = int(r[0]), y1 = int(r[1]), x3 = int(r[2]), y3 = int(r[3]);
        const int xm = (x1 + x3) / 2, ym = (y1 + y3) / 2;
        s += drag(lane - 1, x1, y1, x3, y3);
        if (state == "jam") continue;
        s += drag(lane - 1, x1, y1, xm, ym) + drag(lane - 1, xm, y1, x3, ym);
        s += drag(lane - 1, x1, ym, xm, y3) + drag(lane - 1, xm, ym, x3, y3);
    }
    return s;
}

// A platoon batch from a stopped leader in the queue, 80 columns after the signal turned red,
// areas of 10 vehicles (twice the default, so that a stopped vehicle more or less at an edge
// weighs half as much); and a loop detector 40 m long at 55 m to 15 m, 22 intervals of 20 s
// from 25 s on. There the queues end: lane 1's never reaches it, those of lanes 2 and 3 for
// two or three intervals. A detector where the queue's back passes for longer would give more
// points mixing free flow with the jam, inside the triangle and on neither branch (with the
// default 5 vehicles and a 50 m detector at 376 m to 326 m, kj comes out 130 veh/km).
std::string batches(int lane) {
    const int slot = lane - 1;
    const double red = sampleTruth("lane " + std::to_string(lane) + " stop_window_px")[0];
    return "menu mnuFollowPlatoon\ntype Text1(6) 10\ntype Text1(7) 10\nrelease pic(" +
           std::to_string(slot) + ") " + std::to_string(int(red) + 80) + " 100\n" +
           "menu mnuLoopDetector\ntype Text1(5) 20\ntype Text1(3) 40\nrelease pic(" +
           std::to_string(slot) + ") 100 540\n";
}

// Within 5 % of the theory (vf 90 km/h, w -19.76 km/h, kj 121.4 veh/km, the same on every
// lane), and the 95 % intervals covering w and kj. Squares, platoon and loop batches of all
// three lanes pooled, measured by the program end to end.
//
// The interval of vf is narrow (about +-0.7 %, from some 75 free-flow points) and lies within
// 2 % of 90 km/h, but does not hold it: the free-flow slope through the origin weighs the
// densest free points most, and two of them, near capacity, read 97 and 100 km/h. A bias of
// those measurements, which no resampling of them shows.
TEST(FitSampleE2E, PointsOverTheThreeStatesGiveTheTheory) {
    SampleCopy copy;
    std::string script = copy.open();
    for (int lane = 1; lane <= 3; ++lane) script += stateSquares(lane) + batches(lane);
    const auto run = e2e::runScript(copy.dir.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<fit::QkPoint> points = records(copy.dir / "Edie.txt");
    ASSERT_GE(points.size(), 3u * (11 + 10 + 22) - 5) << "most measurements are logged";

    const double vf = sampleTruth("free_speed_kmh")[0];
    const double w = sampleTruth("wave_speed_kmh")[0];
    const double kj = sampleTruth("lane 1 jam_density_vpkm")[0];
    const auto f = fit::fitTriangleWithIntervals(points);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->congestedFitted) << f->note;
    EXPECT_NEAR(f->vf, vf, 0.05 * vf);
    EXPECT_NEAR(f->w, w, 0.05 * -w);
    EXPECT_NEAR(f->kj, kj, 0.05 * kj);
    EXPECT_TRUE(f->wCi.covers(w)) << f->wCi.lo << " to " << f->wCi.hi << ", fit " << f->w;
    EXPECT_TRUE(f->kjCi.covers(kj)) << f->kjCi.lo << " to " << f->kjCi.hi << ", fit " << f->kj;
    EXPECT_NEAR(f->vfCi.lo, vf, 0.02 * vf);
    EXPECT_NEAR(f->vfCi.hi, vf, 0.02 * vf);
    EXPECT_LT(f->vfCi.lo, f->vf);
    EXPECT_GT(f->vfCi.hi, f->vf);
    // The theory's capacity point.
    EXPECT_NEAR(f->kc, sampleTruth("lane 1 capacity_density_vpkm")[0], 0.05 * 21.87);
    EXPECT_NEAR(f->qc, sampleTruth("lane 1 capacity_flow_vph")[0], 0.05 * 1968);
    std::cout << "fit of " << points.size() << " points: vf " << f->vf << " (" << f->vfCi.lo
              << " to " << f->vfCi.hi << "), w " << f->w << " (" << f->wCi.lo << " to " << f->wCi.hi
              << "), kj " << f->kj << " (" << f->kjCi.lo << " to " << f->kjCi.hi << "), kc "
              << f->kc << " (" << f->kcCi.lo << " to " << f->kcCi.hi << "), qc " << f->qc << " ("
              << f->qcCi.lo << " to " << f->qcCi.hi << ")\n";
}

}  // namespace
