// SPDX-License-Identifier: MIT
// suivie_good on small drawn trajectories: the four phases, their shared step budget, the
// corner shifts, and what follows the corners (Edie, permanent changes, refusals).
//
// The standard picture is 40 x 40 with a stopped vehicle T0 on row 10 (columns 5 to 30) and two
// stopped vehicles T1, T2 on rows 20 and 26 across the whole width. With waveSpeed -6 km/h the
// wave step is (1, 1); with -12 km/h it is (0.5, 1). Every expected corner is worked out by
// walking the pixels by hand.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "app/modes.h"
#include "follow_fixture.h"
#include "gestures/platoon_area.h"

namespace {

using app::MenuId;
using app::TextId;
using follow_test::Canvas;

struct Corner {
    float x, y;
};

Canvas standardPicture() {
    return Canvas(40, 40).row(10, 5, 30).row(20, 0, 39).row(26, 0, 39);
}

class PlatoonArea : public follow_test::FollowTest {
protected:
    void SetUp() override {
        FollowTest::SetUp();
        app::chooseMode(form, MenuId::mnuFollowPlatoon);
    }
    void boxes(const std::string& H, const std::string& W, const std::string& N) {
        form.text(TextId::Text1_3).text = H;
        form.text(TextId::Text1_5).text = W;
        form.text(TextId::Text1_6).text = N;
    }
    std::array<Corner, 4> corners(int i = 0) const {
        return {{{form.X1[i], form.Y1[i]},
                 {form.X2[i], form.Y2[i]},
                 {form.X3[i], form.Y3[i]},
                 {form.X4[i], form.Y4[i]}}};
    }
    void expectCorners(const std::array<Corner, 4>& expected) const {
        const auto got = corners();
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(got[c].x, expected[c].x) << "corner " << c + 1;
            EXPECT_EQ(got[c].y, expected[c].y) << "corner " << c + 1;
        }
    }
};

struct PhaseCase {
    std::string name;
    double waveSpeed;
    std::string H, W, N;
    double x, y;
    std::array<Corner, 4> corners;
};

class Phases : public PlatoonArea, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(Phases, FindTheCorners) {
    const PhaseCase& c = GetParam();
    show(standardPicture());
    form.waveSpeed = c.waveSpeed;
    boxes(c.H, c.W, c.N);
    gestures::suivie_good(form, c.x, c.y, 0);
    expectCorners(c.corners);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Phases,
    ::testing::Values(
        // On T0: no wave step; back along T0 to its start, then rows 11 to 13 are empty. From
        // there across T1 and T2; from corner 1 across T0 and T1.
        PhaseCase{"StartOnATrajectory",
                  -6,
                  "3",
                  "100",
                  "2",
                  20,
                  10,
                  {{{18, 8}, {2, 12}, {19, 29}, {33, 23}}}},
        // Phase 1 walks to above T0 at column 19; phase 2 scans rows 2 to 5 at that column.
        PhaseCase{"StartInAGapScansFromTheStartRow",
                  -6,
                  "3",
                  "100",
                  "1",
                  12,
                  2,
                  {{{17, 7}, {17, 4}, {26, 13}, {23, 13}}}},
        PhaseCase{"HeightZeroScansOneRow",
                  -6,
                  "0",
                  "100",
                  "1",
                  12,
                  2,
                  {{{17, 7}, {17, 1}, {29, 13}, {23, 13}}}},
        // W is the number the box begins with: one step left is already more than 0.
        PhaseCase{"WidthZeroStopsAfterOneStep",
                  -6,
                  "3",
                  "0 sec",
                  "1",
                  20,
                  10,
                  {{{18, 8}, {17, 8}, {22, 13}, {23, 13}}}},
        PhaseCase{"NoVehiclesToCross",
                  -6,
                  "3",
                  "100",
                  "0",
                  20,
                  10,
                  {{{18, 8}, {2, 12}, {6, 16}, {20, 10}}}},
        // Steps of half a column: 19.5 reads column 20 and 18.5 column 18 (halves to even).
        PhaseCase{"SteepWaveStepsHalfColumns",
                  -12,
                  "0",
                  "3",
                  "0",
                  20,
                  10,
                  {{{18, 8}, {16, 8}, {20, 12}, {20, 10}}}},
        // Nothing on the wave line below (30, 30): the row below the picture stops the walk.
        PhaseCase{"NoTrajectoryAlongTheWave",
                  -6,
                  "3",
                  "100",
                  "0",
                  30,
                  30,
                  {{{37, 37}, {37, 32}, {41, 36}, {39, 39}}}}),
    [](const auto& info) { return info.param.name; });

// The walk's probe is the cursor pixel and the one directly below it, also at a half row:
// from row 20.5 (pixel 20) it sees a trajectory on row 21 at once; read as row 20.5 + 1 it
// would look at row 22 and walk past it.
TEST_F(PlatoonArea, WalkProbesThePixelDirectlyBelowAtAHalfRow) {
    show(Canvas(40, 40).row(21, 0, 39));
    form.waveSpeed = 0;  // a level wave step (1, 0)
    boxes("5", "3", "1");
    gestures::suivie_good(form, 5, 20.5, 0);
    EXPECT_EQ(form.X1[0], 3);
    EXPECT_EQ(form.Y1[0], 18.5);
}

TEST_F(PlatoonArea, PhasesOneAndThreeCanSpendTheWholeBudget) {
    // A horizontal wave line (waveSpeed 0) on a wide empty picture with one vertical mark at
    // column 2000: phase 1 takes 2000 steps, phase 3 crosses the mark and walks the remaining
    // 998 steps of the 3000, so phase 4 cannot step at all.
    show(Canvas(3100, 10).column(2000, 0, 9));
    form.waveSpeed = 0;
    boxes("0", "1", "2");
    gestures::suivie_good(form, 0, 5, 0);
    expectCorners({{{1998, 3}, {1997, 4}, {3001, 8}, {2000, 5}}});
}

TEST_F(PlatoonArea, ReadsThePictureWithoutEarlierMarks) {
    show(standardPicture());
    boxes("3", "100", "1");
    form.pic[0]->pset(12, 3, 16711935);  // where phase 1 would see it below the start
    gestures::suivie_good(form, 12, 2, 0);
    expectCorners({{{17, 7}, {17, 4}, {26, 13}, {23, 13}}});
    EXPECT_EQ(form.pic[0]->image(), form.pic[0]->picture()) << "op 2 outlines nothing";
}

TEST_F(PlatoonArea, MeasuresTheAreaOnce) {
    show(standardPicture());
    boxes("3", "100", "2");
    const std::string before = log();
    gestures::suivie_good(form, 20, 10, 0);
    EXPECT_EQ(form.measureCount, 1);
    EXPECT_GT(log().size(), before.size());
    EXPECT_EQ(form.text(TextId::Text3).text.rfind("v = ", 0), 0u);
}

TEST_F(PlatoonArea, PermanentChangesKeepTheDiagramPoint) {
    show(standardPicture());
    boxes("3", "100", "2");
    gestures::suivie_good(form, 20, 10, 0);
    EXPECT_NE(form.picLg[0]->picture(), form.picLg[0]->image()) << "the point is only drawn";
    form.Check1.checked = true;
    gestures::suivie_good(form, 20, 10, 0);
    EXPECT_EQ(form.picLg[0]->picture(), form.picLg[0]->image()) << "the point is baked";
}

struct Refusal {
    std::string name;
    std::string H, N;
    int index;
    std::string told;
};

class AreaRefused : public PlatoonArea, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AreaRefused, ChangesNothing) {
    const Refusal& r = GetParam();
    show(standardPicture());
    form.ensureSlot(21);
    boxes(r.H, "10", r.N);
    for (int i : {0, 21}) form.X1[i] = form.Y4[i] = -7;
    form.pic[0]->pset(1, 1, 255);
    const std::string before = log();
    gestures::suivie_good(form, 20, 10, r.index);
    EXPECT_TRUE(ui.toldAbout(r.told));
    EXPECT_EQ(form.X1[r.index], -7);
    EXPECT_EQ(form.Y4[r.index], -7);
    EXPECT_EQ(drawn(1, 1), 255) << "the drawing layer is not cleared";
    EXPECT_EQ(log(), before);
    EXPECT_EQ(form.measureCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaRefused,
                         ::testing::Values(Refusal{"HeightNotANumber", "abc", "2", 0, "Text1(3)"},
                                           Refusal{"VehiclesEmpty", "3", "", 0, "Text1(6)"},
                                           Refusal{"ImageAbove20", "3", "2", 21,
                                                   "Image number 22"}),
                         [](const auto& info) { return info.param.name; });

// The whole note of each refusal, as the user reads it.
TEST_P(AreaRefused, SaysWhatIsMissingAndThatNoAreaIsBuilt) {
    const Refusal& r = GetParam();
    show(standardPicture());
    form.ensureSlot(21);
    boxes(r.H, "10", r.N);
    gestures::suivie_good(form, 20, 10, r.index);
    const std::map<std::string, std::string> notes = {
        {"HeightNotANumber", "dx [m] (Text1(3)) does not hold a number: no platoon area is built."},
        {"VehiclesEmpty",
         "vehs in platoon (Text1(6)) does not hold a number: no platoon area is built."},
        {"ImageAbove20", "Image number 22 has no region slots: no platoon area is built."},
    };
    ASSERT_EQ(ui.statuses.size(), 1u);
    EXPECT_EQ(ui.statuses[0], notes.at(r.name));
}

}  // namespace
