// SPDX-License-Identifier: MIT
// The crossing counter: its step rule, the snap, the two-pixel probe, the walk's bounds and
// the ends it reports for the corner rule.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/modes.h"
#include "gestures/counting.h"
#include "lane_canvas.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using app::MenuId;
using measure_test::Canvas;
using testing_support::FakeUi;

struct Point {
    float col, row;
};

struct Count {
    double Sx = 0, St = 0;
    int n = 0;
    std::vector<Point> points;
};

class CrossingTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};

    void show(const Canvas& c, MenuId mode = MenuId::mnuSquare) {
        measure_test::showOnPic0(form, c);
        app::chooseMode(form, mode);
    }
    // Through the form's adapter, which writes the snapped end point back.
    Count count(float& xa, float& ya, float& xb, float& yb) {
        Count c;
        gestures::CUENTA(form, xa, ya, xb, yb, c.Sx, c.St, c.n, 0);
        for (int i = 1; i <= c.n; ++i)
            c.points.push_back({form.crossPoints[i].col, form.crossPoints[i].row});
        return c;
    }
    // The value function on the picture shown, with the rules of the form's mode.
    measure::SideCount side(measure::Segment s, measure::SideRules rules = {}) const {
        return measure::countSide(*form.pic[0], s, gestures::countRules(form), rules);
    }
};

Count asCount(const measure::SideCount& side) {
    Count c{side.sumRows, side.sumCols, static_cast<int>(side.crossings.size()), {}};
    for (const measure::Crossing& p : side.crossings) c.points.push_back({p.col, p.row});
    return c;
}

void expectPoints(const Count& c, const std::vector<Point>& want) {
    ASSERT_EQ(c.n, static_cast<int>(want.size()));
    double Sx = 0, St = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(c.points[i].col, want[i].col, 1e-4) << "crossing " << i + 1;
        EXPECT_NEAR(c.points[i].row, want[i].row, 1e-4) << "crossing " << i + 1;
        Sx += c.points[i].row;
        St += c.points[i].col;
    }
    EXPECT_DOUBLE_EQ(c.Sx, Sx);
    EXPECT_DOUBLE_EQ(c.St, St);
}

struct WalkCase {
    std::string name;
    std::function<Canvas()> picture;
    float xa, ya, xb, yb;
    std::vector<Point> crossings;
};

Canvas blank() {
    return Canvas(60, 40);
}
Canvas black() {
    Canvas c(60, 40);
    for (int y = 0; y < 40; ++y) c.row(y, 0, 59);
    return c;
}

TEST_F(CrossingTest, WalksRightAndDownOnePixelAlongTheLongerAxis) {
    const std::vector<WalkCase> cases = {
        // r = 0.25: one column per step, the row follows.
        {"shallow", [] { return blank().column(20, 0, 39); }, 0, 0, 40, 10, {{20, 5}}},
        // r = 4: one row per step; the probe meets row 20 from the row above it.
        {"steep", [] { return blank().row(20, 0, 59); }, 0, 0, 8, 32, {{4.75f, 19}}},
        {"probe covers the pixel below",
         [] { return blank().ink(20, 11); },
         0,
         10,
         50,
         10,
         {{20, 10}}},
        {"probe is two pixels tall", [] { return blank().ink(20, 12); }, 0, 10, 50, 10, {}},
        {"starts on ink", [] { return blank().row(10, 20, 21); }, 20, 10, 50, 10, {{20, 10}}},
        {"touching trajectories are one run",
         [] { return blank().column(20, 0, 39).column(21, 0, 39); },
         0,
         10,
         50,
         10,
         {{20, 10}}},
        {"a white pixel between runs",
         [] { return blank().column(20, 0, 39).column(22, 0, 39); },
         0,
         10,
         50,
         10,
         {{20, 10}, {22, 10}}},
        {"zero length on white", blank, 20, 10, 20, 10, {}},
        {"zero length, ink below", [] { return blank().ink(20, 11); }, 20, 10, 20, 10, {{20, 10}}},
        {"leftwards", black, 40, 10, 0, 20, {}},
        {"upwards", black, 0, 30, 40, 0, {}},
        {"horizontal leftwards", black, 40, 10, 0, 10, {}},
        {"vertical upwards", black, 10, 30, 10, 0, {}},
        // Outside the picture reads as ink: one crossing where the walk leaves it.
        {"leaves the picture", blank, 50, 10, 70, 10, {{60, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.picture());
        float xa = c.xa, ya = c.ya, xb = c.xb, yb = c.yb;
        expectPoints(count(xa, ya, xb, yb), c.crossings);
        EXPECT_EQ(xb, c.xb);
        EXPECT_EQ(yb, c.yb);
    }
}

TEST_F(CrossingTest, SnapsOnlyInLineModeAndWritesTheEndBack) {
    struct SnapCase {
        MenuId mode;
        float xb, yb;
        float wantXb, wantYb;
        std::vector<Point> crossings;
    };
    // From (10, 10) over a picture with trajectory row 20 and trajectory column 30.
    const std::vector<SnapCase> cases = {
        {MenuId::mnuLine, 14, 30, 10, 30, {{10, 19}}},             // within 5 columns: vertical
        {MenuId::mnuLine, 15, 30, 10, 30, {{10, 19}}},             // exactly 5 still snaps
        {MenuId::mnuLine, 40, 15, 40, 10, {{30, 10}}},             // within 5 rows: horizontal
        {MenuId::mnuLine, 15.5f, 30, 15.5f, 30, {{12.475f, 19}}},  // 5.5: a slanted walk
        {MenuId::mnuSquare, 14, 30, 14, 30, {{11.8f, 19}}},        // tolerance 0 elsewhere
        {MenuId::mnuFollowPlatoon, 40, 15, 40, 15, {{30, 13.33333f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(app::menuDef(c.mode).name) + " to " + std::to_string(c.xb) + "," +
                     std::to_string(c.yb));
        show(blank().row(20, 0, 59).column(30, 0, 39), c.mode);
        float xa = 10, ya = 10, xb = c.xb, yb = c.yb;
        const Count got = count(xa, ya, xb, yb);
        EXPECT_EQ(xb, c.wantXb);
        EXPECT_EQ(yb, c.wantYb);
        EXPECT_EQ(xa, 10);
        EXPECT_EQ(ya, 10);
        expectPoints(got, c.crossings);
    }
}

TEST_F(CrossingTest, WalksASideToItsEndHoweverLong) {
    // Walks over 3000 rows and 3000 columns: the crossings beyond the first 2500 steps count
    // too, up to the segment's last pixel and no further.
    struct LimitCase {
        std::vector<int> at;
        std::vector<float> crossings;  // along the walk
    };
    for (const auto& c : std::vector<LimitCase>{{{2400, 2600}, {2399, 2599}},
                                                {{2600, 2998}, {2599, 2997}},
                                                {{2999}, {2998}},
                                                {{3001}, {}}}) {
        Canvas down(20, 3100), right(3100, 20);
        for (int a : c.at) {
            down.row(a, 0, 19);
            right.column(a, 0, 19);
        }
        std::vector<Point> vertical, horizontal;
        for (float a : c.crossings) {
            vertical.push_back({10, a});
            horizontal.push_back({a + 1, 10});
        }
        show(down);
        float xa = 10, ya = 0, xb = 10, yb = 2999;
        expectPoints(count(xa, ya, xb, yb), vertical);
        show(right);
        xa = 0, ya = 10, xb = 2999, yb = 10;
        expectPoints(count(xa, ya, xb, yb), horizontal);
    }
}

TEST_F(CrossingTest, StepLimitEndsARunOffThePicture) {
    // Off the picture everything reads as trajectory: the run there ends with the step limit,
    // 2500 steps for a short segment, the segment's length for a long one; nothing more counts.
    for (const float yb : {100.0f, 2800.0f, 100000.0f}) {
        show(Canvas(20, 50));
        float xa = 10, ya = 0, xb = 10, ybEnd = yb;
        expectPoints(count(xa, ya, xb, ybEnd), {{10, 49}});
    }
}

TEST_F(CrossingTest, ProbeIsTheCursorPixelAndTheOneDirectlyBelow) {
    // One trajectory pixel at (10, 23). A fractional row denotes its nearest pixel, a half row
    // the even one: 22.5 and 21.5 both denote row 22, whose pixel below is row 23.
    struct ProbeCase {
        float y;
        int n;
    };
    for (const ProbeCase c :
         {ProbeCase{20.5f, 0}, {21.5f, 1}, {22, 1}, {22.5f, 1}, {23, 1}, {23.5f, 0}, {24, 0}}) {
        show(Canvas(50, 50).ink(10, 23));
        float xa = 10, ya = c.y, xb = 10, yb = c.y;
        EXPECT_EQ(count(xa, ya, xb, yb).n, c.n) << "vertical at row " << c.y;
        float ha = 0, hy = c.y, hb = 40, hyb = c.y;
        EXPECT_EQ(count(ha, hy, hb, hyb).n, c.n) << "horizontal at row " << c.y;
    }
}

TEST_F(CrossingTest, RunsOnAcrossCallsAndGrowsTheListBeyond200) {
    Canvas picture(1000, 20);
    for (int x = 0; x <= 900; x += 3) picture.column(x, 0, 19);
    show(picture);
    Count c;
    c.Sx = 1;
    c.St = 2;
    c.n = 1;
    float xa = 0, ya = 10, xb = 900, yb = 10;
    gestures::CUENTA(form, xa, ya, xb, yb, c.Sx, c.St, c.n, 0);
    EXPECT_EQ(c.n, 302);
    EXPECT_DOUBLE_EQ(c.Sx, 1 + 301 * 10);
    EXPECT_DOUBLE_EQ(c.St, 2 + 3 * (300 * 301 / 2));
    ASSERT_GE(form.crossPoints.size(), 303u);
    EXPECT_EQ(form.crossPoints[2].col, 0);
    EXPECT_EQ(form.crossPoints[202].col, 600);
    EXPECT_EQ(form.crossPoints[302].col, 900);
    EXPECT_EQ(form.crossPoints[302].row, 10);
}

TEST_F(CrossingTest, ReportsAndSkipsTheRunsAtTheEnds) {
    struct EndsCase {
        std::string name;
        std::vector<int> inkColumns;  // full-height trajectory columns
        bool skipStart, skipEnd;
        std::vector<float> counted;  // columns of the crossings counted
        bool startsInRun, endsInRun;
    };
    // Along row 10 from column 10 to column 40.
    const std::vector<EndsCase> cases = {
        {"run at the start", {10, 25}, false, false, {10, 25}, true, false},
        {"run at the start skipped", {10, 25}, true, false, {25}, true, false},
        {"one step in is not the start", {11, 25}, true, false, {11, 25}, false, false},
        {"run through the end", {20, 39, 40, 41}, false, false, {20, 39}, false, true},
        {"run through the end skipped", {20, 39, 40, 41}, false, true, {20}, false, true},
        {"run ending at the end", {20, 40}, false, true, {20}, false, true},
        {"run ending before the end", {20, 38}, false, true, {20, 38}, false, false},
        {"ink just beyond the end", {41}, false, true, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas picture(60, 20);
        for (int x : c.inkColumns) picture.column(x, 0, 19);
        show(picture);
        const measure::SideCount got =
            side({10, 10, 40, 10}, {.skipRunAtStart = c.skipStart, .skipRunAtEnd = c.skipEnd});
        std::vector<Point> want;
        for (float col : c.counted) want.push_back({col, 10});
        expectPoints(asCount(got), want);
        EXPECT_EQ(got.startsInRun, c.startsInRun);
        EXPECT_EQ(got.endsInRun, c.endsInRun);
    }
}

TEST_F(CrossingTest, CountsNothingOnAnImageWithoutSlot) {
    show(black());
    float xa = 0, ya = 0, xb = 10, yb = 10;
    double Sx = 0, St = 0;
    int n = 0;
    gestures::CUENTA(form, xa, ya, xb, yb, Sx, St, n, 5);
    EXPECT_EQ(n, 0);
}

// ---- The value functions on a lane surface of their own.

TEST(SnapToAxis, SnapsTheEndOntoTheVerticalFirstThenTheHorizontalWithinTheTolerance) {
    struct SnapCase {
        measure::Segment segment;
        float tolerance;
        measure::Segment want;
    };
    const std::vector<SnapCase> cases = {
        {{10, 10, 14, 30}, 5, {10, 10, 10, 30}},
        {{10, 10, 15, 30}, 5, {10, 10, 10, 30}},  // exactly the tolerance snaps
        {{10, 10, 40, 15}, 5, {10, 10, 40, 10}},
        {{10, 10, 12, 12}, 5, {10, 10, 10, 12}},        // near both: the vertical
        {{10, 10, 15.5f, 30}, 5, {10, 10, 15.5f, 30}},  // beyond: as it is
        {{10, 10, 14, 30}, 0, {10, 10, 14, 30}},
        {{10, 10, 10, 30}, 0, {10, 10, 10, 30}},
    };
    for (const auto& c : cases) {
        const measure::Segment got = measure::snapToAxis(c.segment, c.tolerance);
        EXPECT_EQ(got, c.want) << c.segment.xb << "," << c.segment.yb << " within " << c.tolerance;
    }
}

TEST(CountSide, PutsACrossingAtItsRunsFirstProbeOrItsCentre) {
    // A trajectory band four columns wide (20..23) across row 10: the run's probe positions
    // are columns 20 to 23, so its centre is 21.5.
    surface::Surface pic;
    Canvas band(60, 20);
    for (int x = 20; x <= 23; ++x) band.column(x, 0, 19);
    measure_test::showOn(pic, band);
    const measure::Segment along{0, 10, 50, 10};
    for (const bool centre : {false, true}) {
        SCOPED_TRACE(centre);
        const auto got = measure::countSide(pic, along, {.crossingAtRunCentre = centre});
        expectPoints(asCount(got), {{centre ? 21.5f : 20, 10}});
        EXPECT_EQ(got.segment, along);
        EXPECT_FALSE(got.startsInRun);
        EXPECT_FALSE(got.endsInRun);
    }
}

TEST(CountSide, ReturnsTheSnappedSegmentItWalked) {
    // The end (14, 30) snaps to (10, 30): the walk goes down column 10 and meets row 20 there.
    surface::Surface pic;
    measure_test::showOn(pic, Canvas(60, 40).row(20, 0, 59).column(30, 0, 39));
    const auto got = measure::countSide(pic, {10, 10, 14, 30}, {.snapTolerance = 5});
    EXPECT_EQ(got.segment, (measure::Segment{10, 10, 10, 30}));
    expectPoints(asCount(got), {{10, 19}});
}

TEST(CountSide, CarriedOnAddsToTheSumsAndTakesTheLastSidesEnds) {
    // Columns 20 and 30: the first side ends in the run of column 20, the second does not.
    surface::Surface pic;
    measure_test::showOn(pic, Canvas(60, 20).column(20, 0, 19).column(30, 0, 19));
    measure::SideCount count;
    count.sumRows = 1;
    count.sumCols = 2;
    measure::countSideOnto(pic, {0, 10, 20, 10}, {}, {}, count);
    EXPECT_TRUE(count.endsInRun);
    measure::countSideOnto(pic, {25, 12, 40, 12}, {}, {}, count);
    EXPECT_EQ(count.segment, (measure::Segment{25, 12, 40, 12}));
    EXPECT_FALSE(count.startsInRun);
    EXPECT_FALSE(count.endsInRun);
    EXPECT_DOUBLE_EQ(count.sumRows, 1 + 10 + 12);
    EXPECT_DOUBLE_EQ(count.sumCols, 2 + 20 + 30);
    ASSERT_EQ(count.crossings.size(), 2u);
    EXPECT_EQ(count.crossings[0].col, 20);
    EXPECT_EQ(count.crossings[1].col, 30);
    EXPECT_EQ(count.crossings[1].row, 12);
}

TEST(CountSide, ProbesAnEndItsStepsStopAFractionShortOf) {
    // One trajectory pixel per case, just where a probe at the end point reads it.
    struct EndCase {
        std::string name;
        measure::Segment segment;
        int inkX, inkY;
        std::vector<Point> withEndProbe, without;
    };
    const std::vector<EndCase> cases = {
        // Steps at rows 0.25 ... 9.25 read rows 0 ... 10; the end 9.75 reads rows 10 and 11.
        {"vertical, fractional end", {5, 0.25f, 5, 9.75f}, 5, 11, {{5, 9.75f}}, {}},
        // Steps at columns 0.25 ... 9.25 read columns 0 ... 9; the end 9.75 reads column 10.
        {"horizontal, fractional end", {0.25f, 5, 9.75f, 5}, 10, 6, {{9.75f, 5}}, {}},
        // The steps land on a whole-pixel end: nothing more to read.
        {"vertical, whole-pixel end", {5, 0, 5, 10}, 5, 12, {}, {}},
        {"vertical, whole-pixel end met", {5, 0, 5, 10}, 5, 11, {{5, 10}}, {{5, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        surface::Surface pic;
        measure_test::showOn(pic, Canvas(20, 20).ink(c.inkX, c.inkY));
        expectPoints(asCount(measure::countSide(pic, c.segment, {}, {.probeAtEnd = true})),
                     c.withEndProbe);
        expectPoints(asCount(measure::countSide(pic, c.segment, {})), c.without);
    }
    // A slanted side between whole pixels may step a whole step short of its end when the
    // rounding of its shorter axis carries the last probe past it: that walk stays as it was.
    struct Slanted {
        measure::Segment segment;
        int inkX, inkY;  // under the end point
    };
    for (const Slanted& c : {Slanted{{0, 0, 10, 3}, 10, 4}, Slanted{{0, 0, 3, 10}, 3, 11}}) {
        surface::Surface pic;
        measure_test::showOn(pic, Canvas(20, 20).ink(c.inkX, c.inkY));
        const auto with = measure::countSide(pic, c.segment, {}, {.probeAtEnd = true});
        const auto without = measure::countSide(pic, c.segment, {});
        EXPECT_EQ(with.crossings.size(), without.crossings.size()) << c.segment.xb;
        EXPECT_DOUBLE_EQ(with.sumCols, without.sumCols);
        EXPECT_DOUBLE_EQ(with.sumRows, without.sumRows);
    }
}

TEST(CountSide, ReadsEachPixelOnceFromHalfWayBetweenTwo) {
    // Walks that start half-way between two pixels along their axis. The pixel rule alone (a
    // half to the even one) read columns 0, 2, 2, 4, ... from 0.5: none of the odd ones.
    struct HalfCase {
        std::string name;
        measure::Segment segment;
        bool lines;  // vertical lines at columns (otherwise horizontal ones at rows)
        int period, offset;
        std::vector<Point> crossings;
    };
    auto every = [](float from, float step, int n, bool horizontal, float at) {
        std::vector<Point> points;
        for (int i = 0; i < n; ++i)
            points.push_back(horizontal ? Point{from + i * step, at} : Point{at, from + i * step});
        return points;
    };
    const std::vector<HalfCase> cases = {
        // Steps 0.5 ... 29.5 read columns 0 ... 29 (0 as the pixel rule reads 0.5), the end
        // 30.5 column 30: each odd column's line is met at the step half a pixel left of it.
        {"lines at odd columns", {0.5f, 10, 30.5f, 10}, true, 2, 1, every(1.5f, 2, 15, true, 10)},
        // Steps 1.5 ... 30.5 read columns 2 ... 31, the end 31.5 column 32: lines 3 ... 30.
        {"every third column", {1.5f, 10, 31.5f, 10}, true, 3, 0, every(2.5f, 3, 10, true, 10)},
        // Steps 0.5 ... 29.5 read rows 0 and 1 ... 29 and 30: each line at 3 ... 30 is met
        // first by the probe whose pixel below it is.
        {"every third row", {10, 0.5f, 10, 30.5f}, false, 3, 3, every(2.5f, 3, 10, false, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(40, 40);
        for (int i = c.offset; i < 40; i += c.period) {
            if (c.lines)
                canvas.column(i, 0, 39);
            else
                canvas.row(i, 0, 39);
        }
        surface::Surface pic;
        measure_test::showOn(pic, canvas);
        expectPoints(asCount(measure::countSide(pic, c.segment, {})), c.crossings);
    }
}

TEST(CountSide, ReadsBlankStretchesAlongAnAxisAsItsProbesDo) {
    // Along an axis the walk reads a blank stretch as consecutive pixels; it must find what its
    // probes, taken one by one from the float cursor, find: every sum, crossing, run and end.
    std::mt19937 random(16);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    // Starts and ends on whole pixels, halves, quarters, arbitrary fractions, left of and
    // beyond the picture, and far out where the float steps round.
    const auto coordinate = [&](int extent) {
        const float whole = static_cast<float>(uniform(-3, extent + 3));
        switch (uniform(0, 5)) {
            case 0:
                return whole;
            case 1:
                return whole + 0.5f;
            case 2:
                return whole + 0.25f * static_cast<float>(uniform(1, 3));
            case 3:
                return whole + std::uniform_real_distribution<float>(0, 1)(random);
            case 4:
                return whole - 0.5f;
            default:
                return whole + 0.999f;
        }
    };
    struct Scene {
        int w, h;
        int dots;
        surface::InkRule rule;
    };
    // The wide scene's sides outgrow the step limit of a walk that leaves the picture.
    const Scene scenes[] = {{70, 30, 60, surface::InkRule()},
                            {70, 30, 200, surface::InkRule::darkestBelow(128)},
                            {3000, 6, 40, surface::InkRule()}};
    int walks = 0, crossings = 0;
    for (const Scene& scene : scenes) {
        QImage image(scene.w, scene.h, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int i = 0; i < scene.dots; ++i) {
            const int grey = uniform(0, 1) ? 0 : uniform(100, 200);
            const int x = uniform(0, scene.w - 1), y = uniform(0, scene.h - 1);
            const int length = uniform(1, 4);
            for (int k = 0; k < length; ++k)
                if (uniform(0, 1))
                    image.setPixel(std::min(x + k, scene.w - 1), y, qRgb(grey, grey, grey));
                else
                    image.setPixel(x, std::min(y + k, scene.h - 1), qRgb(grey, grey, grey));
        }
        surface::Surface pic;
        pic.setPicture(image);
        pic.setScaleMode(surface::ScaleMode::Pixels);
        pic.setInkRule(scene.rule);
        for (int i = 0; i < 3000; ++i) {
            measure::Segment s;
            if (uniform(0, 1)) {
                s.ya = s.yb = coordinate(scene.h);
                s.xa = coordinate(scene.w);
                s.xb = s.xa + static_cast<float>(uniform(0, scene.w + 8)) + coordinate(1) - 1;
            } else {
                s.xa = s.xb = coordinate(scene.w);
                s.ya = coordinate(scene.h);
                s.yb = s.ya + static_cast<float>(uniform(0, scene.h + 8)) + coordinate(1) - 1;
            }
            if (i % 50 == 0) {  // far out: the steps of one no longer add exactly
                s.xa += 3e6f;
                s.xb += 3e6f;
            }
            const measure::CountRules rules{uniform(0, 1) ? measure::kLineSnapPx : 0,
                                            uniform(0, 1) == 1};
            const measure::SideRules sides{uniform(0, 1) == 1, uniform(0, 1) == 1,
                                           uniform(0, 1) == 1};
            measure::SideCount fast, reference;
            measure::countSideOnto(pic, s, rules, sides, fast);
            measure::countSideOntoProbeByProbe(pic, s, rules, sides, reference);
            SCOPED_TRACE(testing::Message() << s.xa << "," << s.ya << " - " << s.xb << "," << s.yb
                                            << " in " << scene.w << " x " << scene.h);
            const auto same = [](measure::Crossing a, measure::Crossing b) {
                return a.col == b.col && a.row == b.row;
            };
            ASSERT_EQ(fast.crossings.size(), reference.crossings.size());
            for (std::size_t c = 0; c < fast.crossings.size(); ++c)
                ASSERT_TRUE(same(fast.crossings[c], reference.crossings[c])) << "crossing " << c;
            ASSERT_EQ(fast.runs.size(), reference.runs.size());
            for (std::size_t r = 0; r < fast.runs.size(); ++r) {
                const measure::RunSpan &a = fast.runs[r], &b = reference.runs[r];
                ASSERT_TRUE(a.firstCol == b.firstCol && a.firstRow == b.firstRow &&
                            a.lastCol == b.lastCol && a.lastRow == b.lastRow && same(a.at, b.at) &&
                            a.counted == b.counted)
                    << "run " << r;
            }
            ASSERT_EQ(fast.sumRows, reference.sumRows);
            ASSERT_EQ(fast.sumCols, reference.sumCols);
            ASSERT_EQ(fast.startsInRun, reference.startsInRun);
            ASSERT_EQ(fast.endsInRun, reference.endsInRun);
            ASSERT_EQ(fast.segment, reference.segment);
            ++walks;
            crossings += static_cast<int>(fast.crossings.size());
        }
    }
    EXPECT_GT(crossings, walks);  // the scenes are not blank
}

}  // namespace
