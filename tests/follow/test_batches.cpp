// SPDX-License-Identifier: MIT
// The platoon and loop-detector batches: the batch start, the areas along the follower (with
// the cursor put onto the follower after the wave walk), a clean picture for every batch, the
// loop-detector rectangles in single precision, and the refusals that change nothing.
//
// Platoon picture: 60 x 50, stopped vehicles on rows 10 (the leader), 20 (the follower), 26,
// 32 and 38 across the whole width; wave step (1, 1); W = 3, N = 2. The click (5, 10) leaves
// the leader down to (5, 11); the wave walk ends at (13, 19), where the follower is the pixel
// below; on the follower at (13, 20), 5 forward steps reach (18, 20). Area a then starts at
// c = 18 + 5 (a - 1) and has the corners (c - 2, 18), (c - 6, 18), (c + 5, 29), (c + 9, 29).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/modes.h"
#include "basic/numtext.h"
#include "basic/random_colour.h"
#include "follow_fixture.h"
#include "gestures/batches.h"

namespace {

using app::MenuId;
using app::TextId;
using follow_test::Canvas;

// Calls the batch gestures directly on a prepared form and checks the corner records, counters,
// log and pixels they leave. Batches::SetUp draws the platoon picture, fills the input boxes and
// marks the area records with this value, so a record the batch did not write can be told from a
// written one. The platoon tests compare with platoonArea through expectRecord, while the
// loop-detector test repeats the single-precision steps itself. BatchRefused copies the state
// before a bad call and expects it unchanged afterwards.
constexpr float kSentinel = -7;

Canvas platoonPicture() {
    Canvas c(60, 50);
    for (int y : {10, 20, 26, 32, 38}) c.row(y, 0, 59);
    return c;
}

// Counts areas from 1: the first has c = 18 and X = 16, 12, 23, 27, the third c = 28 and X = 26,
// 22, 33, 37.
app::AreaRecord platoonArea(int a) {
    const float c = 18 + 5 * (a - 1);
    return {{c - 2, c - 6, c + 5, c + 9}, {18, 18, 29, 29}};
}

class Batches : public follow_test::FollowTest {
protected:
    void SetUp() override {
        // The base goes first: it sets the folder, starts the log and sets the scales on which the
        // wave step depends.
        FollowTest::SetUp();
        // A fixed seed lets a test predict the series colour from a second source seeded alike.
        form.random.seed(42);
        app::chooseMode(form, MenuId::mnuFollowPlatoon);
        show(platoonPicture());
        // The boxes hold the width W = 3, the N = 2 vehicles and the number of areas, 3.
        form.text(TextId::Text1_5).text = "3";
        form.text(TextId::Text1_6).text = "2";
        form.text(TextId::Text1_7).text = "3";
        // Only the first X and first Y get the sentinel and the other corners become 0; the
        // expectations for untouched records use the same braces.
        for (auto& r : form.areaRecords) r = {{kSentinel}, {kSentinel}};
    }
    void platoonClick() { gestures::suivie_batch(form, 5, 10, 0); }
    int logLines() const {
        const std::string text = log();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
};

// Compares floats exactly, since single-precision rounding is part of what is tested; k only
// labels the messages.
void expectRecord(const app::AreaRecord& got, const app::AreaRecord& expected, int k) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(got.X[c], expected.X[c]) << "record " << k << " X" << c + 1;
        EXPECT_EQ(got.Y[c], expected.Y[c]) << "record " << k << " Y" << c + 1;
    }
}

TEST_F(Batches, PlatoonAreasAdvanceAlongTheFollower) {
    platoonClick();
    for (int a = 1; a <= 3; ++a) expectRecord(form.areaRecords[a], platoonArea(a), a);
    // The record after the last area must stay untouched, which shows that the batch stops in
    // time.
    expectRecord(form.areaRecords[4], {{kSentinel}, {kSentinel}}, 4);
    EXPECT_EQ(form.nAreas, 3);
    EXPECT_EQ(form.areaIndex, 4);
    EXPECT_EQ(form.measureCount, 3);
    EXPECT_EQ(form.X1[0], platoonArea(3).X[0]) << "the region is the last area";
}

TEST_F(Batches, StartsANewSeriesOnAClearedDiagram) {
    basic::RandomSource expected(42);
    surface::Surface& qk = *form.picLg[0];
    qk.setScaleMode(surface::ScaleMode::Pixels);
    qk.pset(500, 300, 255);
    qk.setAutoRedraw(false);  // the clearing must reach the kept drawing all the same
    // Called directly, so the platoon mode set in SetUp does not matter. The 3 in the box for the
    // number of areas does not either: a loop batch has 22 intervals.
    gestures::suivie_batch_loop(form, 5, 5, 0);
    EXPECT_EQ(form.seriesNumber, 2);
    EXPECT_EQ(form.areaColor, basic::randomColour(expected));
    // The dot set above would make the drawing differ from the bare picture here if it had
    // survived.
    EXPECT_EQ(qk.image().pixel(500, 300), qk.picture().pixel(500, 300));
    EXPECT_EQ(form.nAreas, 22);
    EXPECT_EQ(form.areaIndex, 23);
}

TEST_F(Batches, EveryBatchReadsTheBarePicture) {
    platoonClick();
    ASSERT_NE(form.pic[0]->image(), form.pic[0]->picture()) << "the outlines stay drawn";
    const std::string first = log();
    platoonClick();
    for (int a = 1; a <= 3; ++a) expectRecord(form.areaRecords[a], platoonArea(a), a);
    // Only what the second click added. The first log also starts with older lines, so its tail of
    // the same length is compared.
    const std::string second = log().substr(first.size());
    EXPECT_EQ(first.substr(first.size() - second.size()), second) << "the same records again";
}

TEST_F(Batches, TheFollowerPathIsWipedByTheAreas) {
    platoonClick();
    const QImage& drawing = form.pic[0]->image();
    // Looks at every pixel and stops at the first one left in the path colour, so a failure gives
    // one message and not hundreds.
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            ASSERT_NE(surface::fromRgb(drawing.pixel(x, y)), gestures::kPathColour)
                << x << "," << y;
}

// Zero is a valid number of areas: the series still advances to 2 and areaIndex to 1, but nothing
// is logged or recorded.
TEST_F(Batches, NoAreasStillStartsTheBatch) {
    form.text(TextId::Text1_7).text = "0";
    const int lines = logLines();
    platoonClick();
    EXPECT_EQ(form.seriesNumber, 2);
    EXPECT_EQ(form.nAreas, 0);
    EXPECT_EQ(form.areaIndex, 1);
    EXPECT_EQ(logLines(), lines);
    expectRecord(form.areaRecords[1], {{kSentinel}, {kSentinel}}, 1);
}

// The upper limit itself is accepted, although the last area starts at c = 18 + 5 * 149 = 763, far
// outside the 60 columns.
TEST_F(Batches, AsManyAreasAsTheRecordsHold) {
    form.text(TextId::Text1_7).text = "150";
    platoonClick();
    EXPECT_EQ(form.areaIndex, 151);
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(Batches, LoopDetectorRectanglesAreStoredInSinglePrecision) {
    // 1.7 s and 2.5 m are 1.7 columns and 2.5 rows with these scales. Near column 1000 a float
    // holds about 4 decimals, so the stored starts drift from the exact ones.
    form.tf = 900;
    form.xf = 15;
    show(Canvas(1100, 20));
    app::chooseMode(form, MenuId::mnuLoopDetector);
    form.text(TextId::Text1_5).text = "1.7";
    form.text(TextId::Text1_3).text = "2.5";
    const double x = 1000.3, y = 5, dtp = 1.7 / 60 * 900 / 15, dxp = 2.5 * 15 / 15;
    gestures::suivie_batch_loop(form, x, y, 0);

    // Starts one width to the left, so that the first pass, which adds the width and 1, lands on x
    // + 1 = 1001.3.
    float X1 = basic::toSingle(x - dtp);
    bool drifted = false;
    for (int a = 1; a <= follow::kLoopIntervals; ++a) {
        // Each start is built from the rounded one before it, so rounding errors add up. Computing
        // it from x directly would give other floats.
        X1 = basic::toSingle(X1 + dtp + 1);
        const float X3 = basic::toSingle(X1 + dtp);
        const float Y2 = basic::toSingle(y + dxp);
        // Corners run from the top left down, across and up again: rows 5, 7.5, 7.5, 5.
        expectRecord(form.areaRecords[a], {{X1, X1, X3, X3}, {5, Y2, Y2, 5}}, a);
        EXPECT_NEAR(X1, x + (a - 1) * dtp + a, 1e-3);
        drifted = drifted || X1 != basic::toSingle(x + (a - 1) * dtp + a);
        // One free column separates an interval's start from the right side of the one before; the
        // first has none before it.
        if (a > 1) {
            EXPECT_NEAR(X1 - form.areaRecords[a - 1].X[2], 1, 1e-3);
        }
    }
    EXPECT_TRUE(drifted) << "the case does not tell stored from exact starts";
    EXPECT_EQ(form.measureCount, 22) << "each empty interval is measured and logged";
}

struct Refusal {
    std::string name;
    bool loop;
    TextId box;
    std::string text;
    // Counted from 0, while the message counts from 1: 21 is told as image 22 and -1 as image 0.
    int index;
    std::string told;
};

// Batches is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class BatchRefused : public Batches, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BatchRefused, ChangesNothing) {
    const Refusal& r = GetParam();
    // Done before the corners are copied, so that slots added here are not taken for a change made
    // by the batch.
    form.ensureSlot(21);
    form.text(r.box).text = r.text;
    if (r.name == "ScalesNotNumbers") form.tf = 0;
    const auto corners = form.X1;
    // A dot on the image and one on the diagram: clearing either would wipe its dot.
    form.pic[0]->pset(1, 1, 255);
    form.picLg[0]->setScaleMode(surface::ScaleMode::Pixels);
    form.picLg[0]->pset(1, 1, 255);
    const basic::RandomSource random = form.random;
    const std::string before = log();

    (r.loop ? gestures::suivie_batch_loop : gestures::suivie_batch)(form, 5, 10, r.index);

    // Has to stop the test on failure, as the next lines read the first status.
    ASSERT_EQ(ui.statuses.size(), 1u);
    EXPECT_NE(ui.statuses[0].find(r.told), std::string::npos) << ui.statuses[0];
    EXPECT_NE(ui.statuses[0].find(r.loop ? "no loop-detector batch" : "no platoon batch"),
              std::string::npos);
    EXPECT_EQ(form.seriesNumber, 1);
    EXPECT_EQ(form.areaColor, 0);
    // Both generators must give the same next number; a colour drawn during the refusal would have
    // moved the form's one ahead.
    basic::RandomSource copy = random;
    EXPECT_EQ(form.random.next(), copy.next()) << "no colour drawn";
    EXPECT_EQ(drawn(1, 1), 255) << "the image is not cleared";
    EXPECT_EQ(surface::fromRgb(form.picLg[0]->image().pixel(1, 1)), 255) << "nor its diagram";
    EXPECT_EQ(form.nAreas, 0);
    EXPECT_EQ(form.areaIndex, 0);
    expectRecord(form.areaRecords[1], {{kSentinel}, {kSentinel}}, 1);
    EXPECT_EQ(form.X1, corners);
    EXPECT_EQ(log(), before);
}

// Each row spoils one input; rows about the image or the scales put a valid number in their box.
// "1e12 s" must be refused for its size in a platoon, but "10s" in a loop batch by naming the box.
// Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchRefused,
    ::testing::Values(
        Refusal{"HeightNotANumber", false, TextId::Text1_3, "abc", 0, "dx [m] (Text1(3))"},
        Refusal{"VehiclesEmpty", false, TextId::Text1_6, "", 0, "vehs in platoon (Text1(6))"},
        Refusal{"AreasNotANumber", false, TextId::Text1_7, "many", 0, "# of areas (Text1(7))"},
        Refusal{"MoreAreasThanRecords", false, TextId::Text1_7, "151", 0, "from 0 to 150"},
        Refusal{"NegativeAreas", false, TextId::Text1_7, "-1", 0, "from 0 to 150"},
        Refusal{"FractionalAreas", false, TextId::Text1_7, "2.5", 0, "whole number"},
        Refusal{"PlatoonImageAbove20", false, TextId::Text1_7, "3", 21, "Image number 22"},
        Refusal{"PlatoonNoImage", false, TextId::Text1_7, "3", -1, "Image number 0"},
        Refusal{"ScalesNotNumbers", false, TextId::Text1_7, "3", 0, "scales"},
        // Step counts that would hold the window for ages.
        Refusal{"HugeWidth", false, TextId::Text1_5, "1e12 s", 0, "at most 32767"},
        Refusal{"HugeHeight", false, TextId::Text1_3, "1e9", 0, "at most 32767"},
        Refusal{"LoopHeightNotANumber", true, TextId::Text1_3, "1 2", 0, "dx [m]"},
        Refusal{"LoopWidthNotANumber", true, TextId::Text1_5, "10s", 0, "dt [sec] (Text1(5))"},
        Refusal{"LoopImageAbove20", true, TextId::Text1_5, "10", 21, "Image number 22"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
