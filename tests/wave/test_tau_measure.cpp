// SPDX-License-Identifier: MIT
// measureTauSeries on a bare picture: the records of a leader and its follower 10 s and 10 m
// apart, and the segments of the sink read by the later walks of the same series.
#include <vector>

#include <gtest/gtest.h>

#include "wave/tau_measure.h"
#include "wave_fixture.h"

namespace {

using wave::Cursor;
using wave_test::Scene;

// A column a second, a row a metre; -3.6 km/h is one row a column.
constexpr measure::Scales kScales{100, 900, 15};
constexpr double kWaveSpeed = -3.6;
constexpr double kSlope = 1;

struct Picture {
    surface::Surface s;
    explicit Picture(const Scene& scene) {
        s.setPicture(scene.image());
        s.setScaleMode(surface::ScaleMode::Pixels);
    }
};

// The leader y = 60 - floor(x / 2) creeps at 1.8 km/h; the follower is it shifted by (10, 10).
Scene creepingPair() {
    Scene scene(200, 100);
    scene.creeping(60, 0, 199).creeping(75, 0, 199);
    return scene;
}

struct Segment {
    Cursor h, q;
};

// Every 10 columns along the follower from (40, 55) the leader point lies 10 columns and 10 rows
// back: tau 10 s, d 10 m, k = 150 * 3.6 / (1.8 + 3.6) / (10 / 1.5) = 15 veh/km, q = 27 veh/h.
// The ninth leader point, (110, 5), is in the top ten rows: eight records.
TEST(TauSeriesValue, RecordsOfAPairTenSecondsApart) {
    Picture p(creepingPair());
    std::vector<Segment> segments;
    const wave::TauSeries series = wave::measureTauSeries(
        p.s, {40, 55}, kSlope, {10, 10, 0, 1}, kScales, kWaveSpeed, [&](Cursor h, Cursor q) {
            segments.push_back({h, q});
        });
    ASSERT_EQ(series.records.size(), 8u);
    ASSERT_EQ(segments.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const wave::TauRecord& r = series.records[i];
        const Cursor h{40.0 + 10 * i, 55.0 - 5 * i};
        const Cursor q{h.x - 10, h.y - 10};
        EXPECT_EQ(r.follower, h) << i;
        EXPECT_EQ(r.leader, q) << i;
        EXPECT_EQ(segments[i].h, h) << i;
        EXPECT_EQ(segments[i].q, q) << i;
        EXPECT_EQ(r.advancedTo, (Cursor{h.x + 10, h.y - 5})) << i;
        EXPECT_NEAR(r.timeS, h.x, 1e-9);
        EXPECT_NEAR(r.sinceFirstS, 10 * i, 1e-9);
        EXPECT_NEAR(r.tau, 10, 1e-9);
        EXPECT_NEAR(r.d, 10, 1e-9);
        EXPECT_NEAR(r.vLeader, 1.8, 1e-9);
        EXPECT_TRUE(r.measurable);
        EXPECT_NEAR(r.k, 15, 1e-9);
        EXPECT_NEAR(r.q, 27, 1e-9);
    }
    EXPECT_EQ(series.xh1, 40);
    EXPECT_EQ(series.lastFollowerX, 120);
    EXPECT_EQ(series.end, (Cursor{120, 15}));
    EXPECT_EQ(p.s.image(), creepingPair().image()) << "the series itself draws nothing";
}

TEST(TauSeriesValue, NoMeasurementLeavesTheStart) {
    Picture p(creepingPair());
    int segments = 0;
    const wave::TauSeries series =
        wave::measureTauSeries(p.s, {120, 15}, kSlope, {10, 10, 0, 1}, kScales, kWaveSpeed,
                               [&](Cursor, Cursor) { ++segments; });
    EXPECT_TRUE(series.records.empty());
    EXPECT_EQ(segments, 0);
    EXPECT_EQ(series.end, (Cursor{120, 15}));
    EXPECT_EQ(series.xh1, 120);
}

// With no columns between measurements each starts at the follower point of the one before.
// Undrawn, the segment leaves every measurement alike. Drawn, the second backward walk runs
// along it past the leader, up the line to the left edge, where the outside reads as a
// trajectory: its leader point is one step beyond, (-2, 13). The third walks along both
// segments and the outside until its budget is spent, high above the picture: the series
// ends after two records.
TEST(TauSeriesValue, LaterWalksReadTheDrawnSegments) {
    Picture undrawn(creepingPair());
    const wave::TauSeries alike = wave::measureTauSeries(
        undrawn.s, {40, 55}, kSlope, {3, 0, 0, 1}, kScales, kWaveSpeed, [](Cursor, Cursor) {});
    ASSERT_EQ(alike.records.size(), 3u);
    for (const wave::TauRecord& r : alike.records) EXPECT_EQ(r.leader, (Cursor{30, 45}));

    Picture drawn(creepingPair());
    surface::Surface& s = drawn.s;
    const wave::TauSeries cut = wave::measureTauSeries(
        s, {40, 55}, kSlope, {3, 0, 0, 1}, kScales, kWaveSpeed,
        [&s](Cursor h, Cursor q) { s.line(h.x, h.y, q.x, q.y, surface::kBlack); });
    ASSERT_EQ(cut.records.size(), 2u);
    EXPECT_EQ(cut.records[0].leader, (Cursor{30, 45}));
    EXPECT_EQ(cut.records[1].leader, (Cursor{-2, 13}));
}

}  // namespace
