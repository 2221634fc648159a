// SPDX-License-Identifier: MIT
// The value functions of follow on bare pictures: the steps of a cursor, the wave line of the
// scales, the walks between trajectories, the corners of a platoon area and the intervals of
// a loop detector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "follow/cursor.h"
#include "follow/loop_intervals.h"
#include "follow/platoon_geometry.h"
#include "measure/lane_canvas.h"

namespace {

using follow::Cursor;
using measure::Quad;
using measure_test::Canvas;

// A lane picture read in pixel coordinates, without a form around it.
struct Picture {
    surface::Surface s;
    explicit Picture(const Canvas& canvas) {
        s.setPicture(canvas.image());
        s.setScaleMode(surface::ScaleMode::Pixels);
    }
};

// Scales whose wave slope is -waveSpeed / 6 rows per column.
constexpr measure::Scales kScales{100, 100, 1};

TEST(CursorSteps, FollowAStaircaseForwardAndRetraceItBackward) {
    Picture p(Canvas(12, 12).row(9, 0, 3).ink(4, 8).ink(5, 7).column(6, 4, 6).row(3, 7, 11));
    const surface::Surface& s = p.s;
    const std::vector<Cursor> path = {{1, 9}, {2, 9}, {3, 9}, {4, 8}, {5, 7}, {6, 6},
                                      {6, 5}, {6, 4}, {7, 3}, {8, 3}, {9, 3}};
    Cursor c{0, 9};
    for (const Cursor& expected : path) EXPECT_EQ(c = follow::stepForward(s, c), expected);
    for (auto e = path.rbegin() + 1; e != path.rend(); ++e)
        EXPECT_EQ(c = follow::stepBackward(s, c), *e);
    EXPECT_EQ(follow::stepBackward(s, Cursor{1, 9}), (Cursor{0, 9}));
}

TEST(CursorSteps, NoTrajectoryAheadLeavesTheCursorAndAFractionStays) {
    Picture p(Canvas(5, 5).ink(3, 2));
    EXPECT_EQ(follow::stepForward(p.s, {1, 1}), (Cursor{1, 1}));
    EXPECT_EQ(follow::stepForward(p.s, {2.4, 2.3}), (Cursor{3.4, 2.3}));
    EXPECT_EQ(p.s.image(), Canvas(5, 5).ink(3, 2).image()) << "a step paints nothing";
}

struct SlopeCase {
    double waveSpeed, slope, dx, dy;
};

class WaveLine : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(WaveLine, SlopeAndStepOfTheScales) {
    const SlopeCase& c = GetParam();
    EXPECT_EQ(follow::waveSlope(kScales, c.waveSpeed), c.slope);
    const follow::WaveStep step = follow::waveStep(kScales, c.waveSpeed);
    EXPECT_EQ(step.dx, c.dx);
    EXPECT_EQ(step.dy, c.dy);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveLine,
                         ::testing::Values(SlopeCase{-3, 0.5, 1, 0.5}, SlopeCase{-6, 1, 1, 1},
                                           SlopeCase{-12, 2, 0.5, 1}, SlopeCase{6, -1, 1, -1},
                                           SlopeCase{0, 0, 1, 0}));

// Two stopped vehicles on rows 10 and 20 of a 30 x 30 picture, the wave line one row a column.
Canvas twoStopped() {
    return Canvas(30, 30).row(10, 0, 29).row(20, 0, 29);
}

// From (5, 5) the wave line meets the row-10 vehicle's row above it at (9, 9): corner 1 is
// (7, 7). Back along the vehicle from column 9, at most W = 3 steps: stopped at column 5 on
// row 10, corner 2 (3, 8). Across N vehicles from there and from corner 1: one vehicle ends
// the walks at (6, 11) and (11, 11), two at (16, 21) and (21, 21); corners 3 and 4 two pixels
// down and right.
struct AreaCase {
    std::string name;
    double N;
    Quad expected;
};

class PlatoonArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PlatoonArea, CornersOfTheFourWalks) {
    Picture p(twoStopped());
    const Quad q = follow::platoonArea(p.s, {5, 5}, {1, 1}, {10, GetParam().N, 3});
    EXPECT_EQ(q.X, GetParam().expected.X);
    EXPECT_EQ(q.Y, GetParam().expected.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatoonArea,
    ::testing::Values(AreaCase{"OneVehicle", 1, {{7, 3, 8, 13}, {7, 8, 13, 13}}},
                      AreaCase{"TwoVehicles", 2, {{7, 3, 18, 23}, {7, 8, 23, 23}}}),
    [](const auto& info) { return info.param.name; });

// On an empty road the first walk spends the whole budget of the area's wave steps (3000
// columns); the walks across vehicles then make no step, so corners 3 and 4 are those of
// where phases 2 and 1 ended.
TEST(PlatoonAreaBudget, IsSharedByTheWaveWalks) {
    Picture p(Canvas(4000, 5));
    const Quad q = follow::platoonArea(p.s, {0, 1}, {1, 0}, {0, 5, 3});
    EXPECT_EQ(q.X, (std::array<float, 4>{2998, 2998, 3002, 3000}));
    EXPECT_EQ(q.Y, (std::array<float, 4>{-1, 0, 4, 1}));
}

TEST(PlatoonWalks, LeaveTheLeaderDownwards) {
    Picture p(Canvas(5, 10).column(2, 3, 5));
    EXPECT_EQ(follow::leaveTrajectoryDownwards(p.s, {2, 3}, 100), (Cursor{2, 6}));
    EXPECT_EQ(follow::leaveTrajectoryDownwards(p.s, {2, 3}, 2), (Cursor{2, 5}));
    EXPECT_EQ(follow::leaveTrajectoryDownwards(p.s, {1, 3}, 100), (Cursor{1, 3}));
}

// Half a row a column from (0, 5): at (8, 9) the follower on row 10 lies right below, and the
// cursor is put onto it. A walk cut short in the gap stays where it was cut.
TEST(PlatoonWalks, WalkToTheFollowerEndsOnIt) {
    Picture p(Canvas(30, 20).row(10, 0, 29));
    EXPECT_EQ(follow::walkToFollower(p.s, {0, 5}, {1, 0.5}, 100), (Cursor{8, 10}));
    EXPECT_EQ(follow::walkToFollower(p.s, {0, 5}, {1, 0.5}, 3), (Cursor{3, 6.5}));
    EXPECT_EQ(follow::walkToFollower(p.s, {4, 10}, {1, 0.5}, 100), (Cursor{4, 10}));
}

// dt 4 columns, dx 3 rows at (10, 20): intervals from column 11 on, each 4 wide and one column
// after the one before.
TEST(LoopIntervals, SideBySideAlongTime) {
    const auto intervals = follow::loopIntervals(10, 20, 4, 3);
    ASSERT_EQ(intervals.size(), 22u);
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const float left = 11 + 5 * static_cast<float>(i);
        EXPECT_EQ(intervals[i].X, (std::array<float, 4>{left, left, left + 4, left + 4})) << i;
        EXPECT_EQ(intervals[i].Y, (std::array<float, 4>{20, 23, 23, 20})) << i;
    }
}

}  // namespace
