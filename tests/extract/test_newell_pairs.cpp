// SPDX-License-Identifier: MIT
// Newell's shift per pair: a made-up queue whose shift is known exactly, and the sample's
// pairs against the simulation's tau and d.
#include <cstdio>

#include <gtest/gtest.h>

#include "extract/extraction.h"
#include "extract/newell_pairs.h"
#include "support/sample_set.h"

namespace {

// A column a second and a row a metre: 396 x 96 pixels over 100 m and 400 s.
const measure::Scales kUnit = extract::laneScales(396, 96, 100, 400.0 / 60);

// A vehicle at 4 m/s that stands at row `stopRow` from column `stopCol` for 40 columns, both
// shifted by (tau, d) from vehicle to vehicle: every follower copies its leader exactly.
extract::Path queued(int n, double tau, double d) {
    extract::Path p;
    p.id = n + 1;
    const double stopCol = 100 + n * tau, stopRow = 20 + n * d, restart = 140 + n * tau;
    for (int c = 0; c <= 300; ++c) {
        double row = stopRow;
        if (c < stopCol) row = stopRow + 4 * (stopCol - c);
        if (c > restart) row = stopRow - 4 * (c - restart);
        if (row < -50 || row > 150) continue;
        p.points.push_back({double(c), row, false});
    }
    return p;
}

struct QueueCase {
    double tau, d;
    double tolerance;  // of tau and d, and the most residual
};

class NewellQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(NewellQueue, RecoversTheShiftOfEveryPair) {
    const QueueCase& q = GetParam();
    std::vector<extract::Path> paths;
    for (int n = 0; n < 4; ++n) paths.push_back(queued(n, q.tau, q.d));
    const std::vector<extract::NewellPair> pairs = extract::newellPairs(paths, kUnit);
    ASSERT_EQ(pairs.size(), 3u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].leader, int(i) + 1);
        EXPECT_EQ(pairs[i].follower, int(i) + 2);
        EXPECT_NEAR(pairs[i].tauS, q.tau, q.tolerance);
        EXPECT_NEAR(pairs[i].dM, q.d, q.tolerance);
        EXPECT_LT(pairs[i].residualM, q.tolerance);
    }
}

// A shift of whole columns is copied point for point; one of half a column meets the corners
// between the points, where a path is straight across the column.
INSTANTIATE_TEST_SUITE_P(Shifts, NewellQueue,
                         ::testing::Values(QueueCase{2.0, 8.0, 1e-6}, QueueCase{1.5, 8.0, 0.3}));

TEST(NewellPairs, FreeFlowGivesNoPair) {
    extract::Path a, b;
    for (int c = 0; c <= 20; ++c) {
        a.points.push_back({double(c), 50.0 - 4 * c, false});
        b.points.push_back({double(c), 90.0 - 4 * c, false});
    }
    a.id = 1;
    b.id = 2;
    EXPECT_TRUE(extract::newellPairs({a, b}, kUnit).empty());
}

TEST(NewellPairs, SampleMediansLieOnTheSimulatedShift) {
    std::vector<double> taus, ds;
    for (int lane = 1; lane <= 3; ++lane) {
        surface::Surface pic;
        ASSERT_TRUE(
            pic.load(testing_support::sampleSet() / ("lane" + std::to_string(lane) + ".bmp")));
        const measure::Scales scales =
            extract::laneScales(pic.clientWidth(), pic.clientHeight(), 500, 10);
        for (const extract::NewellPair& p :
             extract::newellPairs(extract::extractPaths(pic), scales)) {
            taus.push_back(p.tauS);
            ds.push_back(p.dM);
        }
    }
    const extract::Quartiles tau = extract::quartiles(taus);
    const extract::Quartiles d = extract::quartiles(ds);
    std::printf(
        "%zu pairs: tau median %.3f s (quartiles %.3f %.3f), d median %.3f m (quartiles "
        "%.3f %.3f)\n",
        taus.size(), tau.median, tau.q1, tau.q3, d.median, d.q1, d.q3);
    EXPECT_GE(taus.size(), 30u);
    EXPECT_NEAR(tau.median, 1.5, 0.05);
    EXPECT_NEAR(d.median, 8.235, 0.1);
}

}  // namespace

namespace {

// Median 10, quartiles 9.75 and 10.75: bins over 6 .. 14; 100 lies above.
TEST(NewellPairs, HistogramSpansTheMiddleAndCountsTheFarValuesApart) {
    const extract::Histogram h = extract::histogram({9, 9.5, 10, 10, 10.5, 11, 100}, 8);
    const extract::Quartiles q = extract::quartiles({9, 9.5, 10, 10, 10.5, 11, 100});
    EXPECT_DOUBLE_EQ(q.median, 10);
    EXPECT_DOUBLE_EQ(q.q1, 9.75);
    EXPECT_DOUBLE_EQ(q.q3, 10.75);
    EXPECT_DOUBLE_EQ(h.lo, 6);
    EXPECT_DOUBLE_EQ(h.width, 1);
    EXPECT_EQ(h.counts, (std::vector<int>{0, 0, 0, 2, 3, 1, 0, 0}));
    EXPECT_EQ(h.below, 0);
    EXPECT_EQ(h.above, 1);
    EXPECT_TRUE(extract::histogram({}, 8).counts.empty());
}

}  // namespace
