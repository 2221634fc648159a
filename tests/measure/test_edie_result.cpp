// SPDX-License-Identifier: MIT
// Edie's sums and results as values: the crossings of a region's sides with the corner rule,
// the snaps, and D, T, A, q, k and v from them. The region is the square P1 (10, 5),
// P2 (10, 30), P3 (85, 30), P4 (85, 5) of a 100 x 40 picture, 75 columns by 25 rows:
// A = 75 * 25 / 1000 / 60 = 0.03125 before the scales.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lane_canvas.h"
#include "measure/edie_result.h"
#include "model/measurement_memory.h"

namespace {

using measure::CornerRule;
using measure::Crossing;
using measure::Quad;
using measure_test::Canvas;

const Quad kSquare{{10, 10, 85, 85}, {5, 30, 30, 5}};
const measure::Scales kScales{100, 1000, 20};

using measure_test::fourTrajectories;
using measure_test::slowlyFalling;
Canvas picture() {
    return measure_test::edieScene();
}

surface::Surface shown(const Canvas& c) {
    surface::Surface s;
    measure_test::showOn(s, c);
    return s;
}

void expectCrossings(const std::vector<Crossing>& got, const std::vector<Crossing>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].col, want[i].col) << "crossing " << i + 1;
        EXPECT_EQ(got[i].row, want[i].row) << "crossing " << i + 1;
    }
}

TEST(CountRegion, SumsTheEntrySidesAndTheExitSidesApart) {
    const auto pic = shown(fourTrajectories());
    const measure::EdieSums s = measure::countRegion(pic, kSquare, CornerRule::FourSides);
    expectCrossings(s.crossings,
                    {{14, 30}, {24, 30}, {34, 30}, {44, 30}, {39, 5}, {49, 5}, {59, 5}, {69, 5}});
    EXPECT_DOUBLE_EQ(s.sxIn, 4 * 30);
    EXPECT_DOUBLE_EQ(s.stIn, 14 + 24 + 34 + 44);
    EXPECT_DOUBLE_EQ(s.sxOut, 4 * 5);
    EXPECT_DOUBLE_EQ(s.stOut, 39 + 49 + 59 + 69);
    EXPECT_EQ(s.counted, kSquare);
}

TEST(CountRegion, CountsATrajectoryThroughASharedCornerOnce) {
    struct CornerCase {
        std::string name;
        Canvas picture;
        CornerRule rule;
        std::vector<Crossing> crossings;
    };
    const std::vector<CornerCase> cases = {
        // Along the bottom side through P2: side 2 leaves out the run side 1 ended in.
        {"stopped on the bottom side",
         picture().row(30, 0, 95),
         CornerRule::FourSides,
         {{10, 29}, {85, 29}}},
        {"diagonally through P2", picture().rising(40), CornerRule::FourSides, {{10, 29}, {34, 5}}},
        // Side 3 finds it at P4 itself, so side 4 leaves out its run to P4.
        {"out through P4", picture().rising(90), CornerRule::FourSides, {{59, 30}, {85, 5}}},
        // Sides 2 and 4 only: the stopped vehicle on row 20 crosses neither.
        {"platoon band",
         picture().rising(90).row(20, 0, 95),
         CornerRule::EntryExitSides,
         {{59, 30}, {84, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = shown(c.picture);
        const measure::EdieSums s = measure::countRegion(pic, kSquare, c.rule);
        expectCrossings(s.crossings, c.crossings);
    }
}

TEST(CountRegion, WalksEachSideFromTheCornersTheSidesBeforeItSnapped) {
    // Side 1 snaps P2 onto P1's column, side 2 (from the snapped P2) snaps P3 onto its row.
    const Quad drawn{{10, 13, 85, 85}, {5, 30, 32, 5}};
    const auto pic = shown(picture());
    EXPECT_EQ(measure::countRegion(pic, drawn, CornerRule::FourSides, {.snapTolerance = 5}).counted,
              kSquare);
    EXPECT_EQ(measure::countRegion(pic, drawn, CornerRule::FourSides).counted, drawn);
}

TEST(CountRegion, MeetsATrajectoryThroughAFractionalP3OnBothSidesThere) {
    // Sides 2 and 3 both end at P3, each with a probe at P3 itself however fractional it is,
    // so the trajectory through it is an entry and an exit at one point: it adds nothing. The
    // four diagonals cross the bottom and the top sides (the probe's lower row first).
    struct P3Case {
        std::string name;
        Quad region;
        int corner;  // the diagonal y = corner - x through P3
        std::vector<Crossing> crossings;
        double rows, columns;  // D and T in pixels
    };
    const std::vector<P3Case> cases = {
        // Side 3 steps at rows 5.25 ... 29.25 (rows 5 to 30); side 2 at row 29.75 reads rows
        // 30 and 31, so the diagonal's pixel (85, 31) is met by side 2 and, at P3, by side 3.
        {"side 3 a row short",
         {{10.25f, 10.25f, 85.25f, 85.25f}, {5.25f, 29.75f, 29.75f, 5.25f}},
         116,
         {{14.25f, 29.75f},
          {24.25f, 29.75f},
          {34.25f, 29.75f},
          {44.25f, 29.75f},
          {85.25f, 29.75f},
          {85.25f, 29.75f},
          {39.25f, 5.25f},
          {49.25f, 5.25f},
          {59.25f, 5.25f},
          {69.25f, 5.25f}},
         4 * 24.5,
         4 * 25},
        // Side 2 steps at columns 10.2 ... 85.2 (columns 10 to 85); side 3 at column 85.6 reads
        // column 86, so the pixel (86, 31) is met by side 3 and, at P3, by side 2.
        {"side 2 a column short",
         {{10.2f, 10.2f, 85.6f, 85.6f}, {5, 30, 30, 5}},
         117,
         {{14.2f, 30},
          {24.2f, 30},
          {34.2f, 30},
          {44.2f, 30},
          {85.6f, 30},
          {85.6f, 30},
          {39.2f, 5},
          {49.2f, 5},
          {59.2f, 5},
          {69.2f, 5}},
         4 * 25,
         4 * 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = shown(fourTrajectories().rising(c.corner));
        const measure::EdieSums s = measure::countRegion(pic, c.region, CornerRule::FourSides);
        ASSERT_EQ(s.crossings.size(), c.crossings.size());
        for (std::size_t i = 0; i < c.crossings.size(); ++i) {
            EXPECT_NEAR(s.crossings[i].col, c.crossings[i].col, 1e-4) << "crossing " << i + 1;
            EXPECT_EQ(s.crossings[i].row, c.crossings[i].row) << "crossing " << i + 1;
        }
        EXPECT_NEAR(s.sxIn - s.sxOut, c.rows, 1e-3);
        EXPECT_NEAR(s.stOut - s.stIn, c.columns, 1e-3);
        // And so it measures as the four diagonals alone.
        const measure::EdieResult alone =
            measure::measureRegion(shown(fourTrajectories()), c.region, kScales, {});
        const measure::EdieResult with = measure::measureRegion(pic, c.region, kScales, {});
        ASSERT_TRUE(alone.k && with.k);
        EXPECT_NEAR(*with.k, *alone.k, 1e-3);
        EXPECT_NEAR(with.q, alone.q, 1e-3);
        EXPECT_GT(*with.k, 0);
    }
}

struct ResultCase {
    std::string name;
    Canvas picture;
    Quad region;
    measure::EdieOptions options;
    double q;
    std::optional<double> k, v;
};

TEST(MeasureRegion, FlowDensityAndSpeedFromTheSums) {
    // D = rows / 1000 / xf, T = columns / 60 / tf, A = 0.03125 / xf / tf: with tf = 1000 and
    // xf = 20, q = rows * 32 / 15, k = columns * 32 / 45.
    const Quad leftwards{{85, 85, 10, 10}, {5, 30, 30, 5}};
    const std::vector<ResultCase> cases = {
        {"no crossings: no speed", picture(), kSquare, {}, 0, 0, std::nullopt},
        {"four trajectories", fourTrajectories(), kSquare, {}, 100 * 32.0 / 15, 100 * 32.0 / 45, 3},
        // q = -10 * 32 / 15 = -21.3 is counting noise.
        {"noise", slowlyFalling(), kSquare, {}, 0, 75 * 32.0 / 45, 0},
        {"area not positive", fourTrajectories(), leftwards, {}, 0, std::nullopt, std::nullopt},
        // A vertical trajectory through sides 2 and 4: T = 0. The band with a horizontal wave
        // line is the rectangle, with the default wave speed half of it.
        {"platoon, horizontal wave line",
         picture().column(50, 0, 39),
         kSquare,
         {.rule = CornerRule::EntryExitSides, .waveSpeedKmh = 0},
         25 * 32.0 / 15,
         0,
         std::nullopt},
        {"platoon band",
         picture().column(50, 0, 39),
         kSquare,
         {.rule = CornerRule::EntryExitSides, .waveSpeedKmh = model::kDefaultWaveSpeedKmh},
         2 * 25 * 32.0 / 15,
         0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = shown(c.picture);
        const measure::EdieResult r = measure::measureRegion(pic, c.region, kScales, c.options);
        EXPECT_NEAR(r.q, c.q, 1e-9);
        ASSERT_EQ(r.k.has_value(), c.k.has_value());
        if (c.k) {
            EXPECT_NEAR(*r.k, *c.k, 1e-9);
        }
        ASSERT_EQ(r.v.has_value(), c.v.has_value());
        if (c.v) {
            EXPECT_NEAR(*r.v, *c.v, 1e-9);
        }
        EXPECT_FLOAT_EQ(r.qSingle(), static_cast<float>(r.q));
    }
}

TEST(MeasureRegion, KeepsTheSumsAndTheAreaItMadeThemWith) {
    const auto pic = shown(fourTrajectories());
    const measure::EdieResult r = measure::measureRegion(pic, kSquare, kScales, {});
    EXPECT_DOUBLE_EQ(r.D, 100.0 / 1000 / 20);
    EXPECT_DOUBLE_EQ(r.T, 100.0 / 60 / 1000);
    EXPECT_DOUBLE_EQ(r.A, 0.03125 / 20 / 1000);
    EXPECT_EQ(r.sums.crossings.size(), 8u);
}

TEST(Loggable, KeepsTheDensityAndFlowLimits) {
    struct LimitCase {
        std::optional<double> k;
        double q, qmax;
        bool logged;
    };
    for (const LimitCase c : {LimitCase{-30, 0, 100, true},
                              {-30.001, 0, 100, false},
                              {200, 0, 100, true},
                              {200.001, 0, 100, false},
                              {std::nullopt, 0, 100, true},
                              {10, -0.001, 100, false},
                              {10, 100, 100, true},
                              {10, 100.001, 100, false}}) {
        measure::EdieResult r;
        r.k = c.k;
        r.q = c.q;
        EXPECT_EQ(measure::loggable(r, c.qmax), c.logged)
            << "k " << c.k.value_or(-999) << ", q " << c.q << ", Qmax " << c.qmax;
    }
}

}  // namespace
