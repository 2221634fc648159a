// SPDX-License-Identifier: MIT
// The bounds of an Edie measurement on small pictures whose answers follow from the rule
// (measure/bounds.h): the square P1 (10, 5), P2 (10, 30), P3 (85, 30), P4 (85, 5) of a
// 100 x 40 picture, 75 columns by 25 rows, with the scales of the Edie tests.
#include <gtest/gtest.h>

#include "lane_canvas.h"
#include "measure/bounds.h"
#include "measure/edie_result.h"

namespace {

using measure::Quad;
using measure_test::Canvas;

const Quad kSquare{{10, 10, 85, 85}, {5, 30, 30, 5}};
const measure::Scales kScales{100, 1000, 20};

struct Measured {
    measure::EdieResult result;
    measure::EdieBounds bounds;
};
Measured measured(const Canvas& c, const Quad& region = kSquare) {
    surface::Surface s;
    measure_test::showOn(s, c);
    measure::EdieResult r = measure::measureRegion(s, region, kScales, {});
    const measure::EdieBounds b = measure::edieBounds(r, kScales);
    return {std::move(r), b};
}
// k of a region holding a vehicle for `columns` columns: T / A / 15 with T in h (columns / 60 /
// tf) and A in km h (75 * 25 / 1000 / 60 / xf / tf).
double densityOf(double columns) {
    return columns / 60 / kScales.tf / (75.0 * 25 / 1000 / 60 / kScales.xf / kScales.tf) / 15;
}

TEST(EdieBounds, AnEmptyRegionIsKnownExactly) {
    const Measured m = measured(measure_test::edieScene());
    ASSERT_TRUE(m.bounds.k && m.bounds.q);
    EXPECT_EQ(*m.bounds.k, (measure::Interval{0, 0}));
    EXPECT_EQ(*m.bounds.q, (measure::Interval{0, 0}));
    EXPECT_FALSE(m.bounds.v);  // T is 0: no speed, and no bounds of one
}

TEST(EdieBounds, AVehicleStoppedInAHorizontalSidesProbeMayBeInsideOrOutside) {
    // Stopped on row 5, the top side's own row, from column 0 to 99: whether its true row lies
    // just inside or just outside the square the pixels cannot tell, so the density is that
    // of a vehicle the whole width inside (as measured) or of none.
    const Measured m = measured(measure_test::edieScene().row(5, 0, 99));
    ASSERT_TRUE(m.result.k && m.bounds.k);
    EXPECT_NEAR(*m.result.k, densityOf(75), 1e-9);
    EXPECT_LE(m.bounds.k->low, 0);
    EXPECT_GE(m.bounds.k->high, *m.result.k);
    // Stopped well inside, on row 17: its crossings of the vertical sides are at their own
    // columns, so its time inside, and the density, are exact.
    const Measured inside = measured(measure_test::edieScene().row(17, 0, 99));
    ASSERT_TRUE(inside.bounds.k);
    EXPECT_NEAR(inside.bounds.k->low, densityOf(75), 1e-4);
    EXPECT_NEAR(inside.bounds.k->high, densityOf(75), 1e-4);
}

TEST(EdieBounds, ACrossingOnlyOneSideOfACornerMetMayBeNoVehicleAtAll) {
    // The bottom side on row 30.6 reads pixel rows 31 and 32, at columns 10.4 ... 84.4 and at
    // P3 (85.2); the right side reads column 85 down to rows 31 and 32 at P3. A lone pixel at
    // (84, 32), outside the square and on no trajectory (one would go on into column 85), is
    // met by the bottom side only, a step from P3: one entry at column 84.4 and no exit, a
    // density far below 0. Without it the square holds nothing: the bounds reach 0.
    const Quad square{{10.4f, 10.4f, 85.2f, 85.2f}, {5, 30.6f, 30.6f, 5}};
    const Measured m = measured(measure_test::edieScene().ink(84, 32), square);
    ASSERT_TRUE(m.result.k && m.bounds.k);
    ASSERT_EQ(m.result.sums.crossings.size(), 1u);
    EXPECT_LT(*m.result.k, -10);
    EXPECT_GE(m.bounds.k->high, 0);
    EXPECT_LE(m.bounds.k->low, *m.result.k);
}

TEST(EdieBounds, SteepTrajectoriesThroughTheHorizontalSidesKnowTheirTimesToAPixel) {
    // Four vehicles at one row per column from the bottom side to the top: each crossing's
    // column is known to a pixel either way (its run, one pixel of where it lies and one of
    // where the side is read), so T is measured within 8 columns at the very most, and the
    // 95 % interval (four cells of entries and four of exits, each 3 or 4 columns wide) is
    // narrower than that.
    const Measured m = measured(measure_test::fourTrajectories());
    ASSERT_TRUE(m.result.k && m.bounds.k);
    const double perColumn = densityOf(1);
    EXPECT_TRUE(m.bounds.k->contains(*m.result.k));
    EXPECT_LT(m.bounds.k->high - *m.result.k, 8 * perColumn);
    EXPECT_LT(*m.result.k - m.bounds.k->low, 8 * perColumn);
    EXPECT_GT(m.bounds.k->width(), 2 * perColumn);
    // Their distance inside is exact: they cross both horizontal sides, at the sides' rows.
    ASSERT_TRUE(m.bounds.q);
    EXPECT_NEAR(m.bounds.q->width(), 0, 1e-3 * m.result.q);
}

TEST(EdieBounds, TheSpeedFollowsFromTheBoundsOfDistanceAndTime) {
    const Measured m = measured(measure_test::fourTrajectories());
    ASSERT_TRUE(m.result.v && m.bounds.v);
    const measure::EdieBounds& b = m.bounds;
    EXPECT_NEAR(b.v->low, b.D.low / b.T.high, 1e-9);
    EXPECT_NEAR(b.v->high, b.D.high / b.T.low, 1e-9);
    EXPECT_TRUE(b.v->contains(*m.result.v));
}

}  // namespace

namespace {

// One column a second and one row a metre: a slope of s rows per column is -3.6 s km/h.
const measure::Scales kSecondsAndMetres{100, 900, 15};

TEST(TracedSpeedBounds, FollowFromTheSpansEndsEachHalfAPixelOff) {
    // 3.6 km/h forwards: one row up a column, traced 10 columns and 10 rows; with each end
    // half a pixel off each way the slope lies between 9/11 and 11/9 rows a column.
    const measure::Interval b = measure::tracedSpeedBounds(3.6, 10, kSecondsAndMetres);
    EXPECT_NEAR(b.low, 3.6 * 9 / 11, 1e-9);
    EXPECT_NEAR(b.high, 3.6 * 11 / 9, 1e-9);
    // Standing: 10 columns and no row, so a row up over 11 columns to a row down over 9.
    const measure::Interval s = measure::tracedSpeedBounds(0, 10, kSecondsAndMetres);
    EXPECT_NEAR(s.low, -3.6 / 9, 1e-9);
    EXPECT_NEAR(s.high, 3.6 / 11, 1e-9);
}

TEST(LineBounds, ACrossingAtAnEndOfTheLineMayLieBeyondIt) {
    surface::Surface s;
    // Four steep diagonals cross the horizontal line on row 20 from column 10 to 85 inside it;
    // a fifth at its very start.
    measure_test::showOn(s, measure_test::fourTrajectories().rising(30));
    const measure::SideCount inside = measure::countSide(s, {12, 20, 85, 20}, {});
    ASSERT_EQ(inside.crossings.size(), 4u);
    const measure::LineBounds b = measure::lineBounds(inside, 60, {}, 10, kSecondsAndMetres);
    EXPECT_EQ(b.count, (measure::Interval{4, 4}));
    ASSERT_TRUE(b.flow);
    EXPECT_EQ(*b.flow, (measure::Interval{240, 240}));
    EXPECT_FALSE(b.avgV);

    const measure::SideCount atStart = measure::countSide(s, {10, 20, 85, 20}, {});
    ASSERT_EQ(atStart.crossings.size(), 5u);
    EXPECT_EQ(measure::lineBounds(atStart, 60, {}, 10, kSecondsAndMetres).count,
              (measure::Interval{4, 5}));
}

TEST(LineBounds, TheMeanSpeedsLieBetweenThoseOfTheSpeedsBounds) {
    const measure::SideCount none;
    const std::vector<float> speeds{3.6f, 7.2f};
    const measure::LineBounds b = measure::lineBounds(none, 0, speeds, 10, kSecondsAndMetres);
    ASSERT_TRUE(b.avgV && b.hrmV);
    const measure::Interval one = measure::tracedSpeedBounds(3.6f, 10, kSecondsAndMetres);
    const measure::Interval two = measure::tracedSpeedBounds(7.2f, 10, kSecondsAndMetres);
    EXPECT_NEAR(b.avgV->low, (one.low + two.low) / 2, 1e-9);
    EXPECT_NEAR(b.avgV->high, (one.high + two.high) / 2, 1e-9);
    EXPECT_NEAR(b.hrmV->low, 2 / (1 / one.low + 1 / two.low), 1e-9);
    EXPECT_FALSE(b.flow);  // no time span
}

}  // namespace
