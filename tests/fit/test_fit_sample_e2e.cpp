// SPDX-License-Identifier: MIT
// The fundamental diagram fitted to what the program measures on the sample set, against the
// theory in its truth.txt; and the menu entry through the script runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/run_script.h"
#include "fit/triangle_fit.h"
#include "results/csv.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::lines;
using testing_support::readText;
using testing_support::sampleSet;
using testing_support::sampleTruth;
using testing_support::TempDir;

// A copy of the sample's list and lane images to measure in.
struct SampleCopy {
    TempDir dir;
    SampleCopy() { testing_support::copySampleSet(dir.path()); }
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

// The logged measurements of the table beside the log, Edie.csv: k and q at full precision with
// their bounds, as the q-k diagrams remember them for the fit.
std::vector<fit::QkPoint> loggedPoints(const fs::path& table) {
    const std::string text = readText(table);
    std::size_t pos = 0;
    std::string error;
    const auto header = results::readCsvRecord(text, pos, error);
    if (!header) return {};
    const auto column = [&](const std::string& name) {
        return std::size_t(std::find(header->begin(), header->end(), name) - header->begin());
    };
    const std::size_t k = column("k_veh_km"), q = column("q_veh_h"), kLow = column("k_low"),
                      kHigh = column("k_high"), qLow = column("q_low"), qHigh = column("q_high"),
                      status = column("status"), kind = column("kind");
    const auto range = [](const std::string& lo, const std::string& hi) {
        return lo.empty() || hi.empty() ? std::nullopt
                                        : std::optional(fit::Range{std::stod(lo), std::stod(hi)});
    };
    std::vector<fit::QkPoint> out;
    while (const auto row = results::readCsvRecord(text, pos, error)) {
        if (row->size() != header->size() || (*row)[status] != "logged" ||
            (*row)[kind] == "wave fit" || (*row)[kind] == "fundamental diagram")
            continue;
        out.emplace_back((*row)[k].empty() ? 0.0 : std::stod((*row)[k]), std::stod((*row)[q]),
                         range((*row)[kLow], (*row)[kHigh]), range((*row)[qLow], (*row)[qHigh]));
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
std::string platoonBatch(int lane) {
    const double red = sampleTruth("lane " + std::to_string(lane) + " stop_window_px")[0];
    return "menu mnuFollowPlatoon\ntype Text1(6) 10\ntype Text1(7) 10\nrelease pic(" +
           std::to_string(lane - 1) + ") " + std::to_string(int(red) + 80) + " 100\n";
}
std::string loopBatch(int lane) {
    return "menu mnuLoopDetector\ntype Text1(5) 20\ntype Text1(3) 40\nrelease pic(" +
           std::to_string(lane - 1) + ") 100 540\n";
}
std::string batches(int lane) {
    return platoonBatch(lane) + loopBatch(lane);
}

std::string figures(const fit::TriangleFit& f) {
    std::ostringstream s;
    s << "vf " << f.vf << " (" << f.vfCi.lo << " to " << f.vfCi.hi << "), w " << f.w << " ("
      << f.wCi.lo << " to " << f.wCi.hi << "), kj " << f.kj << " (" << f.kjCi.lo << " to "
      << f.kjCi.hi << "), kc " << f.kc << " (" << f.kcCi.lo << " to " << f.kcCi.hi << "), qc "
      << f.qc << " (" << f.qcCi.lo << " to " << f.qcCi.hi << ")";
    return s.str();
}

// Within 5 % of the theory (vf 90 km/h, w -19.76 km/h, kj 121.4 veh/km, the same on every
// lane), and the 95 % intervals covering all three. Squares, platoon and loop batches of all
// three lanes pooled, measured by the program end to end, each with the bounds of its k and q.
//
// Over the points alone the interval of vf is narrow (about +-0.7 %, from some 75 free-flow
// points) and misses 90 km/h: the free-flow slope through the origin weighs the densest free
// points most, and two of them, near capacity, read 97 and 100 km/h, an error of the pixels
// that no resampling of the points shows. Drawn within their bounds as well, the intervals
// hold it.
TEST(FitSampleE2E, PointsOverTheThreeStatesGiveTheTheory) {
    SampleCopy copy;
    std::string script = copy.open();
    for (int lane = 1; lane <= 3; ++lane) script += stateSquares(lane) + batches(lane);
    const auto run = e2e::runScript(copy.dir.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<fit::QkPoint> logged = records(copy.dir / "Edie.txt");
    ASSERT_GE(logged.size(), 3u * (11 + 10 + 22) - 5) << "most measurements are logged";
    const std::vector<fit::QkPoint> points = loggedPoints(copy.dir / "Edie.csv");
    ASSERT_EQ(points.size(), logged.size()) << "the table holds the log's measurements";
    std::size_t bounded = 0;
    for (const fit::QkPoint& p : points) bounded += p.kRange && p.qRange ? 1 : 0;
    EXPECT_EQ(bounded, points.size()) << "every Edie measurement has bounds";

    const double vf = sampleTruth("free_speed_kmh")[0];
    const double w = sampleTruth("wave_speed_kmh")[0];
    const double kj = sampleTruth("lane 1 jam_density_vpkm")[0];
    const auto f = fit::fitTriangleWithIntervals(points);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->congestedFitted) << f->note;
    EXPECT_NEAR(f->vf, vf, 0.05 * vf);
    EXPECT_NEAR(f->w, w, 0.05 * -w);
    EXPECT_NEAR(f->kj, kj, 0.05 * kj);
    EXPECT_TRUE(f->vfCi.covers(vf)) << figures(*f);
    EXPECT_TRUE(f->wCi.covers(w)) << figures(*f);
    EXPECT_TRUE(f->kjCi.covers(kj)) << figures(*f);
    // The theory's capacity point.
    EXPECT_NEAR(f->kc, sampleTruth("lane 1 capacity_density_vpkm")[0], 0.05 * 21.87);
    EXPECT_NEAR(f->qc, sampleTruth("lane 1 capacity_flow_vph")[0], 0.05 * 1968);

    // The same points taken as exact: the same estimates, intervals over the points alone.
    std::vector<fit::QkPoint> exact;
    for (const fit::QkPoint& p : points) exact.emplace_back(p.k, p.q);
    const auto alone = fit::fitTriangleWithIntervals(exact);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->vf, f->vf);
    EXPECT_EQ(alone->kj, f->kj);
    std::cout << "fit of " << points.size() << " points within their bounds: " << figures(*f)
              << "\n  over the points alone: " << figures(*alone) << "\n";
}

// A parameter of the fit's marker line in Edie.txt: "name value unit (lo to hi)".
struct Told {
    double value = 0, lo = 0, hi = 0;
};
Told told(const std::string& marker, const std::string& name) {
    std::istringstream in(marker.substr(marker.find(" " + name + " ") + name.size() + 2));
    Told t;
    std::string unit, open, to;
    in >> t.value >> unit >> open >> to >> t.hi;
    t.lo = std::stod(open.substr(1));
    return t;
}

// Options > Fit Fundamental Diagram fits the diagram's points with the bounds their
// measurements gave: its marker tells the intervals of those points fitted within their bounds
// (as the table has them), not those of the points alone.
TEST(FitSampleE2E, TheMenuFitsThePointsWithinTheirBounds) {
    SampleCopy copy;
    const auto run = e2e::runScript(copy.dir.path(), copy.open() + loopBatch(1) + stateSquares(1) +
                                                         "menu mnuFitFundamentalDiagram\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> log = lines(readText(copy.dir / "Edie.txt"));
    ASSERT_FALSE(log.empty());
    const std::string marker = log.back();
    ASSERT_EQ(marker.rfind("**FUNDAMENTAL DIAGRAM:** lane 1, ", 0), 0u) << marker;
    // The batch cleared the diagram first: it holds the batch's points and the squares', as the
    // table does.
    const std::vector<fit::QkPoint> points = loggedPoints(copy.dir / "Edie.csv");
    std::vector<fit::QkPoint> exact;
    for (const fit::QkPoint& p : points) exact.emplace_back(p.k, p.q);
    const auto bounded = fit::fitTriangleWithIntervals(points);
    const auto alone = fit::fitTriangleWithIntervals(exact);
    ASSERT_TRUE(bounded && alone && bounded->congestedFitted);
    EXPECT_NE(marker.find(std::to_string(points.size()) + " points ("), std::string::npos)
        << marker;
    for (const auto& [name, ci] :
         {std::pair{"vf", bounded->vfCi}, std::pair{"w", bounded->wCi},
          std::pair{"kj", bounded->kjCi}, std::pair{"kc", bounded->kcCi}}) {
        const Told t = told(marker, name);
        EXPECT_NEAR(t.lo, ci.lo, 0.051) << name << ": " << marker;
        EXPECT_NEAR(t.hi, ci.hi, 0.051) << name << ": " << marker;
    }
    const double aloneWidth = alone->vfCi.hi - alone->vfCi.lo;
    EXPECT_GT(bounded->vfCi.hi - bounded->vfCi.lo, aloneWidth + 0.2) << figures(*alone);
    std::cout << marker << "\n  over the points alone: " << figures(*alone) << "\n";
}

}  // namespace
