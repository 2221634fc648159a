// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <utility>

#include "fit/triangle_fit.h"

namespace {

// Builds points from a known flow-density triangle, runs the fit on them and compares the result
// with that triangle. In Triangle, flow rises from the origin at vf and falls along the negative w
// to zero at kj; kc() is where the two lines meet, 2398.864 / 109.76 = 21.86 for 90, -19.76 and
// 121.4. pointsOn samples it exactly and noisyPoints adds seeded noise, so the tests go from exact
// recovery to intervals that must cover the truth. Others feed in too few points, points with
// bounds, or a fit filled in by hand.
struct Triangle {
    double vf, w, kj;
    double kc() const { return w * kj / (w - vf); }
    double flow(double k) const { return std::min(vf * k, w * (k - kj)); }
};

std::vector<fit::QkPoint> pointsOn(const Triangle& t, int count, double kMax) {
    std::vector<fit::QkPoint> pts;
    // Counting from 1 leaves out the origin, and the last point falls on kMax: 23 points up to
    // 117.758 stand 5.12 apart. While kMax is below kj, every flow stays positive.
    for (int i = 1; i <= count; ++i) {
        const double k = kMax * i / count;
        pts.push_back({k, t.flow(k)});
    }
    return pts;
}

class ExactTriangle : public ::testing::TestWithParam<Triangle> {};

TEST_P(ExactTriangle, PointsOnItGiveItBack) {
    const Triangle t = GetParam();
    // Listed from the densest down, so the fit does its own ordering.
    std::vector<fit::QkPoint> pts = pointsOn(t, 23, t.kj * 0.97);
    std::reverse(pts.begin(), pts.end());
    const auto f = fit::fitTriangleWithIntervals(pts);
    ASSERT_TRUE(f);
    // Without a congested branch kj is NaN, so the comparisons below would only repeat this
    // failure; the note gives the reason.
    ASSERT_TRUE(f->congestedFitted) << f->note;
    EXPECT_NEAR(f->vf, t.vf, 1e-9);
    EXPECT_NEAR(f->w, t.w, 1e-9);
    EXPECT_NEAR(f->kj, t.kj, 1e-9);
    EXPECT_NEAR(f->kc, t.kc(), 1e-9);
    // Capacity is the free-flow line at the break: 90 * 21.856 = 1967.0 for the first case.
    EXPECT_NEAR(f->qc, t.vf * t.kc(), 1e-9);
    EXPECT_NEAR(f->rmsResidual, 0, 1e-9);
    // No point may be lost or counted on both branches. In the first case four points lie below
    // 21.86 (the fourth at 20.48) and 19 above.
    EXPECT_EQ(f->freePoints + f->congestedPoints, 23);
    EXPECT_TRUE(f->note.empty());
    // Every resample of exact points lies on the same triangle: the intervals shrink to it.
    EXPECT_EQ(f->draws, fit::kBootstrapDraws);
    EXPECT_NEAR(f->vfCi.lo, t.vf, 1e-9);
    EXPECT_NEAR(f->vfCi.hi, t.vf, 1e-9);
    EXPECT_NEAR(f->kjCi.lo, t.kj, 1e-9);
    EXPECT_NEAR(f->wCi.hi, t.w, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Triangles, ExactTriangle,
                         ::testing::Values(Triangle{90, -19.76, 121.4},  // the sample's road
                                           Triangle{100, -15, 150},      // a long jam branch
                                           Triangle{60, -30, 90},        // a slow road
                                           Triangle{120, -12, 133.3}));  // a steep one

// Points of the triangle with normal noise on the flow.
std::vector<fit::QkPoint> noisyPoints(const Triangle& t, int count, double sigma, unsigned seed) {
    std::mt19937 gen(seed);
    // The C++ standard fixes the numbers mt19937 gives but not how normal_distribution uses them,
    // so the same seed can yield other points with another standard library.
    std::normal_distribution<double> noise(0, sigma);
    // Densities stay exact and only flows are disturbed. Ending at 0.95 kj leaves the last true
    // flow at 19.76 * 6.07, about 120 veh/h.
    std::vector<fit::QkPoint> pts = pointsOn(t, count, t.kj * 0.95);
    for (fit::QkPoint& p : pts) p.q += noise(gen);
    return pts;
}

struct NoisyCase {
    int count;
    double sigma;  // veh/h
    unsigned seed;
};
class NoisyTriangle : public ::testing::TestWithParam<NoisyCase> {};

TEST_P(NoisyTriangle, IsFoundWithinAFewPercentAndItsIntervalsCoverIt) {
    const Triangle t{90, -19.76, 121.4};
    const NoisyCase c = GetParam();
    const auto f = fit::fitTriangleWithIntervals(noisyPoints(t, c.count, c.sigma, c.seed));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->congestedFitted) << f->note;
    EXPECT_NEAR(f->vf, t.vf, 0.03 * t.vf);
    // w is negative, so its sign is turned to get a positive tolerance: 0.05 * 19.76 = 0.99 km/h.
    EXPECT_NEAR(f->w, t.w, 0.05 * -t.w);
    EXPECT_NEAR(f->kj, t.kj, 0.03 * t.kj);
    EXPECT_TRUE(f->vfCi.covers(t.vf)) << f->vfCi.lo << " " << f->vfCi.hi;
    EXPECT_TRUE(f->wCi.covers(t.w)) << f->wCi.lo << " " << f->wCi.hi;
    EXPECT_TRUE(f->kjCi.covers(t.kj)) << f->kjCi.lo << " " << f->kjCi.hi;
    EXPECT_TRUE(f->kcCi.covers(t.kc()));
    // Noise must give the interval some width, unlike exact points, whose interval shrinks to a
    // single value.
    EXPECT_LT(f->vfCi.lo, f->vfCi.hi);
    // Integer arithmetic and a strict comparison: with 300 draws, at least 271 would have to count
    // as congested.
    EXPECT_GT(f->congestedDraws, f->draws * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Noise, NoisyTriangle,
                         ::testing::Values(NoisyCase{60, 30, 1}, NoisyCase{120, 60, 2},
                                           NoisyCase{40, 15, 3}));

TEST(TriangleFit, TheSameSeedGivesTheSameIntervalsAnotherSeedOthers) {
    // The points must be noisy here: with exact ones every seed would give the same interval up to
    // rounding, and the comparison of a with c would mean nothing.
    const auto pts = noisyPoints({90, -19.76, 121.4}, 50, 40, 7);
    const auto a = fit::fitTriangleWithIntervals(pts, 300, 11);
    const auto b = fit::fitTriangleWithIntervals(pts, 300, 11);
    const auto c = fit::fitTriangleWithIntervals(pts, 300, 12);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->kjCi.lo, b->kjCi.lo);
    EXPECT_EQ(a->vfCi.hi, b->vfCi.hi);
    EXPECT_NE(a->kjCi.lo, c->kjCi.lo);
    EXPECT_EQ(a->kj, c->kj);  // the fit itself does not depend on the resamples
}

TEST(TriangleFit, FreeFlowPointsAloneGiveTheFreeFlowLineAndSaySo) {
    std::vector<fit::QkPoint> pts;
    // Eight points at k = 2, 6, ..., 30, all on one line through the origin, so nothing in them
    // shows a break.
    for (int k = 2; k <= 30; k += 4) pts.push_back({double(k), 90.0 * k});
    const auto f = fit::fitTriangleWithIntervals(pts);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->congestedFitted);
    EXPECT_NEAR(f->vf, 90, 1e-9);
    // Values of the branch that was not fitted are NaN, not zero. NaN is unequal even to itself,
    // hence isnan and not a comparison.
    EXPECT_TRUE(std::isnan(f->kj));
    EXPECT_TRUE(std::isnan(f->wCi.lo));
    EXPECT_NE(f->note, "");
    EXPECT_EQ(f->freePoints, 8);
    EXPECT_EQ(f->congestedPoints, 0);
}

TEST(TriangleFit, TwoCongestedPointsAreTooFewForTheCongestedBranch) {
    const Triangle t{90, -19.76, 121.4};
    std::vector<fit::QkPoint> pts;
    // The break is at 21.86, so 5 and 10 are free flow and 80 and 100 congested, with flows of
    // about 818 and 423.
    for (double k : {5.0, 10.0, 80.0, 100.0}) pts.push_back({k, t.flow(k)});
    const auto f = fit::fitTriangle(pts);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->congestedFitted);
    EXPECT_NE(f->note, "");
    // With a third point above the break the congested branch is fitted.
    pts.push_back({110, t.flow(110)});
    const auto g = fit::fitTriangle(pts);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->congestedFitted);
    EXPECT_NEAR(g->kj, t.kj, 1e-9);
    EXPECT_EQ(g->freePoints, 2);
    EXPECT_EQ(g->congestedPoints, 3);
}

TEST(TriangleFit, NonFinitePointsAreLeftOut) {
    const Triangle t{90, -19.76, 121.4};
    std::vector<fit::QkPoint> pts = pointsOn(t, 12, 110);
    // One point has a bad density and the other a bad flow, so both coordinates have to be
    // checked.
    pts.push_back({std::nan(""), 1000});
    pts.push_back({50, INFINITY});
    const auto f = fit::fitTriangle(pts);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->w, t.w, 1e-9);
    // Fourteen points go in and only the twelve finite ones are counted.
    EXPECT_EQ(f->freePoints + f->congestedPoints, 12);
}

struct Refusal {
    std::vector<fit::QkPoint> points;
    const char* subject;
};
class TriangleRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TriangleRefusal, SaysHowManyPointsItHad) {
    const auto f = fit::fitTriangle(GetParam().points);
    // Must stop the test on failure: the problem read below belongs to a result that holds no fit.
    ASSERT_FALSE(f);
    EXPECT_EQ(f.problem().kind, basic::ProblemKind::NotComputable);
    EXPECT_EQ(f.problem().subject, GetParam().subject);
}

// The subject counts finite points only, so the pair with a NAN reads "1 usable point", in the
// singular. The three points at zero density count as usable but give no slope from the origin, so
// they are refused too.
INSTANTIATE_TEST_SUITE_P(
    TooLittle, TriangleRefusal,
    ::testing::Values(Refusal{{}, "A fundamental diagram from 0 usable points"},
                      Refusal{{{10, 900}}, "A fundamental diagram from 1 usable point"},
                      Refusal{{{0, 0}, {0, 10}, {0, 5}},
                              "A fundamental diagram from 3 usable points"},
                      Refusal{{{10, 900}, {NAN, 1}}, "A fundamental diagram from 1 usable point"}));

// At k = 10 the branches give 900 and -20 * (10 - 120) = 2200, at k = 110 they give 9900 and 200,
// and the lower one wins each time. Once congestedFitted is false, w and kj are ignored and 110
// gives 9900.
TEST(TriangleFit, FittedFlowIsTheLowerBranch) {
    fit::TriangleFit f;
    f.congestedFitted = true;
    f.vf = 90;
    f.w = -20;
    f.kj = 120;
    EXPECT_DOUBLE_EQ(fit::fittedFlow(f, 10), 900);
    EXPECT_DOUBLE_EQ(fit::fittedFlow(f, 110), 200);
    f.congestedFitted = false;
    EXPECT_DOUBLE_EQ(fit::fittedFlow(f, 110), 9900);
}

const Triangle kRoad{90, -19.76, 121.4};

// Bounds of no width are exact points: the same fit and intervals as points without bounds.
TEST(TriangleFitBounds, ZeroWidthBoundsGiveTheExactPointsIntervals) {
    // Noisy points give the intervals a real width, so their equality says something about the
    // draws.
    const auto plain = noisyPoints(kRoad, 50, 40, 7);
    std::vector<fit::QkPoint> pinned;
    for (const fit::QkPoint& p : plain)
        pinned.emplace_back(p.k, p.q, fit::Range{p.k, p.k}, fit::Range{p.q, p.q});
    const auto a = fit::fitTriangleWithIntervals(plain, 300, 11);
    const auto b = fit::fitTriangleWithIntervals(pinned, 300, 11);
    ASSERT_TRUE(a && b);
    // Compared exactly, without tolerance: bounds of no width may not shift the resampling even in
    // the last bit.
    for (const auto& [x, y] : {std::pair{a->vfCi, b->vfCi}, std::pair{a->wCi, b->wCi},
                               std::pair{a->kjCi, b->kjCi}, std::pair{a->qcCi, b->qcCi}}) {
        EXPECT_EQ(x.lo, y.lo);
        EXPECT_EQ(x.hi, y.hi);
    }
}

// Free-flow points that all read 1 % too much flow, each with bounds from the truth to the
// reading's 1 % above it: over the points alone vf is 90.9 with an interval of no width; drawn
// within their bounds, every resample's slope lies between 89.1 and 90.9 km/h (a slope through
// the origin of flows between 0.99 and 1.01 times 90 k), and the interval holds 90. The
// congested points, exact, keep their branch.
TEST(TriangleFitBounds, BiasedReadingsWithinTheirBoundsGiveAnIntervalHoldingTheTruth) {
    std::vector<fit::QkPoint> plain, bounded;
    for (const fit::QkPoint& p : pointsOn(kRoad, 23, kRoad.kj * 0.97)) {
        // Split at the true break, not a fitted one: the first four of the 23 points get the 1 %
        // error.
        const bool free = p.k < kRoad.kc();
        const double read = free ? p.q * 1.01 : p.q;
        plain.emplace_back(p.k, read);
        // The density gets no bounds and is taken as exact. The first point has k = 5.12 and a
        // true flow of 460.8, is read as 465.4, and may be drawn from 456.2 to 465.4.
        bounded.emplace_back(p.k, read, std::nullopt,
                             free ? std::optional(fit::Range{p.q * 0.99, read}) : std::nullopt);
    }
    const auto alone = fit::fitTriangleWithIntervals(plain);
    const auto f = fit::fitTriangleWithIntervals(bounded);
    ASSERT_TRUE(alone && f);
    EXPECT_NEAR(alone->vf, 90.9, 1e-9);
    EXPECT_NEAR(alone->vfCi.lo, 90.9, 1e-9);
    EXPECT_FALSE(alone->vfCi.covers(90));
    EXPECT_EQ(f->vf, alone->vf);  // the estimate is the points' own
    EXPECT_TRUE(f->vfCi.covers(90)) << f->vfCi.lo << " to " << f->vfCi.hi;
    // The small slack is for rounding only, as a draw may fall on the end of its bounds.
    EXPECT_GE(f->vfCi.lo, 89.1 - 1e-9);
    EXPECT_LE(f->vfCi.hi, 90.9 + 1e-9);
    EXPECT_NEAR(f->kj, kRoad.kj, 1e-9);
}

TEST(TriangleFitBounds, TheSameSeedGivesTheSameIntervals) {
    std::vector<fit::QkPoint> pts;
    // Unlike the earlier seed test, this one gives both coordinates bounds with width, so drawing
    // within them must repeat as well. The first density, 2.307, may range from 2.237 to 2.376.
    for (const fit::QkPoint& p : noisyPoints(kRoad, 50, 40, 7))
        pts.emplace_back(p.k, p.q, fit::Range{p.k * 0.97, p.k * 1.03},
                         fit::Range{p.q - 60, p.q + 60});
    const auto a = fit::fitTriangleWithIntervals(pts, 300, 11);
    const auto b = fit::fitTriangleWithIntervals(pts, 300, 11);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->vfCi.lo, b->vfCi.lo);
    EXPECT_EQ(a->kjCi.hi, b->kjCi.hi);
    EXPECT_EQ(a->wCi.lo, b->wCi.lo);
}

}  // namespace
