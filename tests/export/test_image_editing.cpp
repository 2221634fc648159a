// SPDX-License-Identifier: MIT
// Color Trajectories and Clean BMP on tiny lane images: the colour each pixel ends with in the
// picture itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/exports.h"
#include "export_lane.h"
#include "gestures/sweep.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using app::TextId;
using surface::Colour;

using surface::kBlack;
using surface::kGreen;
using surface::kRed;
using surface::kWhite;
// 3.6 km/h: 0.072 of 50 km/h, raised to the tenth 0.1: RGB (0, 26, 161).
constexpr Colour kSlow = 26 * 256 + 161 * 65536;

class ProgressUi : public testing_support::FakeUi {
public:
    std::vector<double> fractions;
    int doneCalls = 0;
    void progress(const std::string&, double f) override { fractions.push_back(f); }
    void done() override { ++doneCalls; }
};

class ImageEditingTest : public ::testing::Test {
protected:
    ProgressUi ui;
    Form form{ui};

    void SetUp() override {
        form.ML = 1;
        form.ActivePic = 0;
        form.tf = 900;  // a pixel a second and a metre: one row a column is 3.6 km/h
        form.xf = 15;
        form.segLength = 100;
    }
    struct Expect {
        int x, y;
        Colour c;
    };
    // The picture itself holds the colours: a clear keeps them.
    void expectPicture(std::initializer_list<Expect> pixels) {
        form.pic[0]->cls();
        for (const auto& e : pixels) {
            EXPECT_EQ(surface::fromRgb(form.pic[0]->picture().pixel(e.x, e.y)), e.c)
                << "(" << e.x << ", " << e.y << ")";
            EXPECT_EQ(form.pic[0]->pixelAt(e.x, e.y), e.c) << "(" << e.x << ", " << e.y << ")";
        }
    }
};

TEST_F(ImageEditingTest, ColorTrajectoriesPaintsBySpeedAndWhitensInsideTheBox) {
    export_test::Lane lane(20, 13);
    lane.run(1, 9, 1, -1, 6)  // 3.6 km/h
        .run(1, 11, 1, 0, 6)  // standing
        .ink(10, 2, kRed)     // a mark made permanent earlier
        .ink(9, 8)            // a black pixel inside the box
        .ink(12, 8);          // one on its edge
    export_test::show(form, lane);
    form.pic[0]->setDrawMode(surface::DrawMode::Invert);  // as a gesture leaves it
    export_test::setRegion(form, 0, {8, 12, 0, 0}, {6, 10, 0, 0});
    form.text(TextId::Text1_3).text = "2";  // a sample every 2 columns

    exporting::mnuColorTrajectories_Click(form);
    // Each trace starts green (the reference speed) and takes the colour of each sample;
    // its start pixel stays black.
    expectPicture({{1, 9, kBlack},
                   {2, 8, kGreen},
                   {3, 7, kGreen},
                   {4, 6, kSlow},
                   {5, 5, kSlow},
                   {6, 4, kSlow},
                   {1, 11, kBlack},
                   {2, 11, kGreen},
                   {3, 11, kGreen},
                   {4, 11, kRed},
                   {5, 11, kRed},
                   {6, 11, kRed},
                   {10, 2, kRed},
                   {9, 8, kWhite},
                   {12, 8, kBlack},
                   {7, 4, kWhite}});
    ASSERT_FALSE(ui.fractions.empty());
    EXPECT_EQ(ui.fractions.front(), 0);
    EXPECT_EQ(ui.doneCalls, 1);
}

TEST_F(ImageEditingTest, ColorTrajectoriesOnAnImageWithoutBlackChangesNothing) {
    export_test::Lane lane(8, 6);
    lane.ink(3, 3, kRed);
    export_test::show(form, lane);
    form.pic[0]->pset(1, 1, kGreen);  // a mark on the drawing layer: cleared first
    exporting::mnuColorTrajectories_Click(form);
    expectPicture({{3, 3, kRed}, {1, 1, kWhite}});
}

// Marks made permanent are no trajectories: Color Trajectories leaves a black one alone, and
// what the edits paint is what later measurements read, marks or no marks.
TEST_F(ImageEditingTest, EditsOfAMarkedImageAreReadAsTrajectories) {
    export_test::Lane lane(20, 13);
    lane.run(1, 9, 1, -1, 3).run(5, 6, 1, -1, 3);  // 3.6 km/h with a one-pixel gap at (4, 6)
    export_test::show(form, lane);
    surface::Surface& pic = *form.pic[0];
    pic.line(10, 1, 18, 1, kBlack);  // a black mark, say a label, made permanent
    pic.bakeMarks();
    export_test::setSquare(form, 0, 0, 3, 10, 9);
    form.text(TextId::Text1_3).text = "2";

    exporting::mnuColorTrajectories_Click(form);
    EXPECT_EQ(pic.pixelAt(14, 1), kBlack);  // shown, not traced
    EXPECT_EQ(pic.trajectoryPixelAt(14, 1), kWhite);
    EXPECT_EQ(pic.trajectoryPixelAt(2, 8), kGreen);
    EXPECT_EQ(pic.trajectoryPixelAt(4, 6), kSlow);  // the gap the trace bridged
    EXPECT_EQ(pic.trajectoryPixelAt(5, 6), kSlow);

    export_test::show(form, lane);
    pic.line(10, 1, 18, 1, kBlack);
    pic.bakeMarks();
    export_test::setRegion(form, 0, {0, 10, 0, 0}, {3, 9, 0, 0});  // corners 1 and 2
    exporting::mnuCleanBMP_Click(form);
    pic.cls();
    EXPECT_EQ(pic.pixelAt(14, 1), kBlack);
    EXPECT_EQ(pic.trajectoryPixelAt(14, 1), kWhite);
    EXPECT_EQ(pic.pixelAt(4, 6), kSlow);
    EXPECT_EQ(pic.trajectoryPixelAt(4, 6), kSlow);
}

// The scan in the order the command describes: every pixel of a column from the top, then
// the next column.
void colourColumnByColumn(Form& form) {
    surface::Surface& pic = *form.pic[0];
    pic.cls();
    pic.setDrawMode(surface::DrawMode::CopyPen);
    const long W = pic.clientWidth(), H = pic.clientHeight();
    std::string none;
    for (long i = 0; i <= W; ++i)
        for (long j = 0; j <= H; ++j) {
            if (pic.pixelAt(i, j) != kBlack) continue;
            if (form.X1[0] < i && i < form.X2[0] && form.Y1[0] < j && j < form.Y2[0])
                pic.pset(i, j, kWhite);
            gestures::sweep_speed(form, i, j, 0, W, 0, none, 0);
        }
    pic.bake();
}

TEST_F(ImageEditingTest, ColorTrajectoriesMatchesAColumnByColumnScan) {
    // Across more than one strip of columns: trajectories that cross, zigzag up and down (so
    // that traces paint black and are met again), stand still, and pass through the box.
    export_test::Lane lane(1300, 60);
    for (int v = 0; v < 40; ++v)
        lane.run(v * 37 - 100, 59, 1 + v % 3, -1, 60).run(v * 37 - 99, 59, 1 + v % 3, -1, 60);
    for (int x = 0; x < 1300; ++x) lane.ink(x, 30 + (x / 7) % 2 * ((x % 7) - 3));
    lane.run(600, 45, 1, 0, 80).run(1000, 10, 1, 1, 40);
    for (const char* interval : {"2", "10"}) {
        export_test::show(form, lane);
        export_test::setRegion(form, 0, {480, 900, 0, 0}, {20, 50, 0, 0});
        form.text(TextId::Text1_3).text = interval;
        colourColumnByColumn(form);
        const QImage want = form.pic[0]->picture().copy();
        export_test::show(form, lane);
        exporting::mnuColorTrajectories_Click(form);
        const QImage& got = form.pic[0]->picture();
        long differ = 0, black = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                differ += got.pixel(x, y) != want.pixel(x, y);
                black += (want.pixel(x, y) & 0xffffff) == 0;
            }
        EXPECT_EQ(differ, 0) << interval;
        EXPECT_GT(black, 40) << "traces painted black and were met again";
    }
}

TEST_F(ImageEditingTest, CleanRetracesFromTheBottomEdgeAndUpTheLeftColumn) {
    export_test::Lane lane(20, 13);
    lane.run(0, 3, 1, 0, 6)    // met going up column 1
        .run(3, 10, 1, -1, 7)  // met along row 10
        .run(15, 1, 1, 0, 3);  // met by neither
    export_test::show(form, lane);
    export_test::setRegion(form, 0, {1, 10, 0, 0}, {6, 10, 0, 0});  // corners 1 and 2
    form.text(TextId::Text2).text = "2";

    exporting::mnuCleanBMP_Click(form);
    EXPECT_EQ(form.text(TextId::Text2).text, "5");
    expectPicture({{0, 3, kBlack},
                   {1, 3, kBlack},
                   {2, 3, kGreen},
                   {5, 3, kGreen},
                   {3, 10, kBlack},
                   {4, 9, kGreen},
                   {9, 4, kGreen},
                   {15, 1, kBlack},
                   {17, 1, kBlack},
                   {6, 3, kWhite}});
}

}  // namespace
