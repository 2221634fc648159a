// SPDX-License-Identifier: MIT
// The step rules of avanza and avanza_patras on tiny images: which candidate wins, the image
// border, fractional cursors and painting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "follow_fixture.h"
#include "gestures/stepping.h"

namespace {

using follow_test::Canvas;
using gestures::avanza;
using gestures::avanza_patras;
using gestures::kNoPaint;

// Red and blue are both 255 (0xFF00FF), so the value reads the same in either byte order.
constexpr surface::Colour kMagenta = 16711935;

struct Pixel {
    int x, y;
};

// One step from (x, y) to (toX, toY). An expected position equal to the start means that no
// candidate pixel held a trajectory.
struct StepCase {
    std::string name;
    std::vector<Pixel> ink;  // on a white 5 x 5 picture
    bool forward;
    double x, y;      // cursor before
    double toX, toY;  // cursor after
};

using Stepping = follow_test::FollowTest;

class StepRule : public follow_test::FollowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepRule, MovesTheCursor) {
    const StepCase& c = GetParam();
    Canvas canvas(5, 5);
    for (const Pixel& p : c.ink) canvas.ink(p.x, p.y);
    show(canvas);
    // The steps move the cursor through these two variables, so the constant parameters are copied
    // first.
    double x = c.x, y = c.y;
    (c.forward ? avanza : avanza_patras)(form, 0, x, y, kNoPaint);
    // The comparison is exact, so the fractional rows of the table spell out the same addition
    // (2.4 + 1) rather than a rounded decimal.
    EXPECT_EQ(x, c.toX);
    EXPECT_EQ(y, c.toY);
    EXPECT_EQ(form.pic[0]->image(), canvas.image()) << "no paint colour: nothing drawn";
}

// Forward tries right, then up-right, then up; backward looks left, down-left and down, with down
// last. At the border the order decides the exit: from (2, 0) the pixel (3, 0) is white, so the
// step takes the outside pixel (3, -1) before it considers (2, -1). For the last row, (2.4, 1.7)
// reads as pixel (2, 2), whose down-left neighbour (1, 3) is ink, and the cursor lands on (1.4,
// 2.7).
INSTANTIATE_TEST_SUITE_P(
    Table, StepRule,
    ::testing::Values(
        StepCase{"ForwardSameRow", {{3, 2}}, true, 2, 2, 3, 2},
        StepCase{"ForwardDiagonal", {{3, 1}}, true, 2, 2, 3, 1},
        StepCase{"ForwardUp", {{2, 1}}, true, 2, 2, 2, 1},
        StepCase{"ForwardSameRowBeatsUp", {{3, 2}, {2, 1}}, true, 2, 2, 3, 2},
        StepCase{"ForwardSameRowBeatsDiagonal", {{3, 2}, {3, 1}}, true, 2, 2, 3, 2},
        StepCase{"ForwardDiagonalBeatsUp", {{3, 1}, {2, 1}}, true, 2, 2, 3, 1},
        StepCase{"ForwardIgnoresThePast", {{1, 2}, {1, 3}, {2, 3}, {3, 3}}, true, 2, 2, 2, 2},
        StepCase{"ForwardNothingStays", {}, true, 2, 2, 2, 2},
        StepCase{"BackwardSameRow", {{1, 2}}, false, 2, 2, 1, 2},
        StepCase{"BackwardDiagonal", {{1, 3}}, false, 2, 2, 1, 3},
        StepCase{"BackwardDown", {{2, 3}}, false, 2, 2, 2, 3},
        StepCase{"BackwardSameRowBeatsDown", {{1, 2}, {2, 3}}, false, 2, 2, 1, 2},
        StepCase{"BackwardDiagonalBeatsDown", {{1, 3}, {2, 3}}, false, 2, 2, 1, 3},
        StepCase{"BackwardIgnoresTheFuture", {{3, 2}, {3, 1}, {2, 1}}, false, 2, 2, 2, 2},
        // The outside of the picture reads -1, which is not white.
        StepCase{"ForwardLeavesAtTheRightEdge", {}, true, 4, 2, 5, 2},
        StepCase{"ForwardLeavesAtTheTopByTheDiagonal", {}, true, 2, 0, 3, -1},
        StepCase{"BackwardLeavesAtTheLeftEdge", {}, false, 0, 2, -1, 2},
        StepCase{"BackwardLeavesAtTheBottomByTheDiagonal", {}, false, 2, 4, 1, 5},
        StepCase{"ForwardOutsideGoesRight", {}, true, 7, -3, 8, -3},
        StepCase{"BackwardOutsideGoesLeft", {}, false, -3, 2, -4, 2},
        // A fractional cursor reads the pixel it rounds to and keeps its fraction.
        StepCase{"FractionalStaysFractional", {{3, 2}}, true, 2.4, 2.3, 2.4 + 1, 2.3},
        StepCase{"FractionalBackwardDiagonal", {{1, 3}}, false, 2.4, 1.7, 2.4 - 1, 1.7 + 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(Stepping, FollowsAStaircaseAndRetracesItBackwards) {
    // A vehicle that stands, moves up a row a column, climbs three rows in one column, then
    // stands again.
    Canvas canvas(12, 12);
    // The climb in column 6 needs the up step: at (6, 6) both (7, 6) and (7, 5) are white, so only
    // (6, 5) is left. At (6, 4) the diagonal (7, 3) is ink and wins.
    canvas.row(9, 0, 3).ink(4, 8).ink(5, 7).column(6, 4, 6).row(3, 7, 11);
    show(canvas);
    // Positions after each step; the start (0, 9) is not among them.
    const std::vector<Pixel> path = {{1, 9}, {2, 9}, {3, 9}, {4, 8}, {5, 7}, {6, 6},
                                     {6, 5}, {6, 4}, {7, 3}, {8, 3}, {9, 3}};
    double x = 0, y = 9;
    for (const Pixel& p : path) {
        gestures::avanza(form, 0, x, y, kNoPaint);
        EXPECT_EQ(x, p.x);
        EXPECT_EQ(y, p.y);
    }
    // The cursor already stands on the last point, so the way back begins at the one before it and
    // ends at (1, 9).
    for (auto p = path.rbegin() + 1; p != path.rend(); ++p) {
        gestures::avanza_patras(form, 0, x, y, kNoPaint);
        EXPECT_EQ(x, p->x);
        EXPECT_EQ(y, p->y);
    }
}

TEST_F(Stepping, PaintsTheCursorPixelOnTheDrawingLayer) {
    show(Canvas(5, 5).ink(3, 2));
    double x = 2, y = 2;
    gestures::avanza(form, 0, x, y, kMagenta);
    // The colour goes on the pixel the step arrives at, not on the one it left.
    EXPECT_EQ(drawn(3, 2), kMagenta);
    EXPECT_EQ(surface::fromRgb(form.pic[0]->picture().pixel(3, 2)), surface::kBlack)
        << "the base picture keeps the trajectory";
    // Nowhere to go: the pixel under the cursor is painted again.
    gestures::avanza(form, 0, x, y, 255);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(drawn(3, 2), 255);
}

TEST_F(Stepping, APaintedPixelIsATrajectoryPixel) {
    show(Canvas(5, 5));
    // The mark exists on the drawing layer only, the base picture being blank, so the step must
    // read the drawn image. Marks left by earlier painting can therefore steer later steps.
    form.pic[0]->pset(3, 2, kMagenta);
    double x = 2, y = 2;
    gestures::avanza(form, 0, x, y, kNoPaint);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
}

// Indexes past the slots and below zero both have to return before the cursor moves, even with a
// paint colour given.
TEST_F(Stepping, AnImageWithoutASlotIsLeftAlone) {
    double x = 2, y = 2;
    gestures::avanza(form, 7, x, y, kMagenta);
    gestures::avanza_patras(form, -1, x, y, kMagenta);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
}

}  // namespace
