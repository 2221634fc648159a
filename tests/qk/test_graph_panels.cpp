// SPDX-License-Identifier: MIT
// The graph panels: their automatic maxima, the geometry they leave for later q-k points, the
// frame width limits, the marks, lines, labels and the correlation bar.
#include "qk/graph_panels.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/form.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using surface::Colour;
using sweep::Table;

using surface::kBlack;
using surface::kBlue;
using surface::kGreen;
using surface::kRed;
using surface::kWhite;
constexpr Colour kGrey = surface::rgb(111, 111, 111);
// The panels' back colour in these tests: a window grey, so that the white fills show.
constexpr Colour kWindow = 0xF0F0F0;

// The speed table of a line crossing vehicles of the given speeds: rows (i, v_i, 1), row 0 zero.
Table speedTable(std::initializer_list<float> speeds) {
    Table t(201, 3);
    int i = 0;
    for (float v : speeds) {
        ++i;
        t.at(i, 0) = static_cast<float>(i);
        t.at(i, 1) = v;
        t.at(i, 2) = 1;
    }
    return t;
}

class GraphPanelTest : public ::testing::Test {
protected:
    testing_support::FakeUi ui;
    Form form{ui};
    double xMax = -1, yMax = -1, zMax = -1;

    void SetUp() override { form.picLg[0]->setBackColor(kWindow); }
    void draw(const Table& t, int n, double xPix = 180, const std::string& zLabel = "") {
        qk::drawGraph(form, 0, t, n, "veh #", "speed, kph", zLabel, xPix, xMax, yMax, zMax, 0, 1,
                      2);
    }
    Colour at(int x, int y) const { return form.picLg[0]->point(x, y); }
    // How many pixels of the rectangle have the colour.
    int count(int x0, int y0, int x1, int y1, Colour c) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += at(x, y) == c;
        return n;
    }
};

TEST_F(GraphPanelTest, SpeedPanelScalesGeometryAndMarks) {
    draw(speedTable({10, 20, 30}), 3);
    EXPECT_EQ(xMax, 3);
    EXPECT_DOUBLE_EQ(yMax, 33);
    EXPECT_DOUBLE_EQ(zMax, 1.1);
    // The geometry later q-k points are placed with.
    EXPECT_EQ(form.qkWidth, 180);
    EXPECT_EQ(form.qkHeight, 180);
    EXPECT_EQ(form.qkX0[0], 40);
    EXPECT_EQ(form.qkY0[0], 200);
    EXPECT_EQ(form.picLg[0]->width(), 15 * 250);
    EXPECT_EQ(form.picLg[0]->height(), 15 * 234);

    // Frame, ticks of both vertical axes (the right ones without labels).
    EXPECT_EQ(at(40, 100), kBlack);
    EXPECT_EQ(at(220, 100), kBlack);
    EXPECT_EQ(at(100, 203), kBlack);
    EXPECT_EQ(at(37, 140), kBlack);
    EXPECT_EQ(at(223, 140), kBlack);
    EXPECT_GT(count(0, 0, 90, 12, kBlue), 0);  // "speed, kph"
    EXPECT_EQ(count(185, 0, 245, 12, kRed) + count(226, 15, 245, 200, kRed), 0);

    // Points at (100, 145.45), (160, 90.9), (220, 36.36): the first marked green, the last
    // red, the middle one a blue circle of radius circleDiameter filled white; blue joins.
    EXPECT_EQ(at(103, 145), kGreen);
    EXPECT_EQ(at(99, 146), kWhite);
    EXPECT_EQ(at(162, 91), kBlue);
    EXPECT_EQ(at(161, 92), kWhite);
    EXPECT_EQ(at(223, 36), kRed);
    EXPECT_GT(count(130, 115, 130, 121, kBlue), 0);

    // The correlation bar: r = 0.7746 from the top edge's middle (column 130), 5 rows high,
    // 0.7746 x 90 pixels to the right, over the lower half of the black zero mark.
    EXPECT_EQ(at(130, 12), kBlack);
    EXPECT_EQ(at(130, 17), kGrey);
    EXPECT_EQ(at(150, 16), kGrey);
    EXPECT_EQ(at(199, 18), kGrey);
    EXPECT_EQ(at(202, 18), kWindow);
    EXPECT_EQ(at(128, 17), kWindow);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GraphPanelTest, OnePointCarriesBothMarksTheLastOnTop) {
    draw(speedTable({25}), 1);
    EXPECT_EQ(xMax, 1);
    // (220, 200 - 25 x 180 / 27.5): the red mark covers the green one.
    EXPECT_EQ(at(223, 36), kRed);
    EXPECT_EQ(count(210, 20, 230, 50, kGreen), 0);
}

TEST_F(GraphPanelTest, MaximaOfZeroBecomeOneAndGivenOnesAreKept) {
    draw(speedTable({-5, -2}), 2);
    EXPECT_EQ(yMax, 1);  // row 0's zero is the largest speed
    xMax = 10;
    yMax = 50;
    zMax = 0;
    draw(speedTable({-5, -2}), 2);
    EXPECT_EQ(xMax, 10);
    EXPECT_EQ(yMax, 50);
    EXPECT_EQ(zMax, 1);
}

TEST_F(GraphPanelTest, FrameWidthKeepsBetween150AndWhatAPictureHolds) {
    struct Case {
        double xPix;
        int width;
        bool told;
    };
    const Case cases[] = {{100, 150, false},   {150, 150, false},   {180, 180, false},
                          {180.5, 180, false}, {2114, 2114, false}, {5000, 2114, true}};
    for (const auto& c : cases) {
        ui.statuses.clear();
        xMax = yMax = zMax = -1;
        draw(speedTable({10, 20}), 2, c.xPix);
        EXPECT_EQ(form.qkWidth, c.width) << c.xPix;
        EXPECT_EQ(form.picLg[0]->clientWidth(), c.width + 66) << c.xPix;
        EXPECT_EQ(ui.toldAbout("does not fit a picture"), c.told) << c.xPix;
    }
}

TEST_F(GraphPanelTest, PointLabelsOnlyWithShowTxtInImg) {
    draw(speedTable({10, 20, 30}), 3);
    EXPECT_EQ(count(102, 128, 135, 138, kBlack), 0);
    form.Check3.checked = true;
    draw(speedTable({10, 20, 30}), 3);
    EXPECT_GT(count(102, 128, 135, 138, kBlack), 0);  // "10.0" from (102, 135.45) up
}

TEST_F(GraphPanelTest, SecondSeriesOnTheRightHandScale) {
    Table t = speedTable({10, 20, 30});
    t.at(1, 2) = 4;
    t.at(2, 2) = 2;
    t.at(3, 2) = 1;
    draw(t, 3, 180, "second");
    EXPECT_DOUBLE_EQ(zMax, 4.4);
    EXPECT_GT(count(185, 0, 245, 12, kRed), 0);    // the title
    EXPECT_GT(count(226, 15, 245, 200, kRed), 0);  // the tick labels
    EXPECT_GT(count(101, 40, 159, 120, kRed), 0);  // the line from (100, 36) to (160, 118)
}

TEST_F(GraphPanelTest, AFailedCorrelationIsToldAndLeavesABarOfZeroWidth) {
    Table t = speedTable({10, 20, 30});
    t.at(2, 1) = std::numeric_limits<float>::quiet_NaN();
    draw(t, 3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Error in module CorrelationCoefficient!");
    EXPECT_EQ(at(130, 17), kGrey);
    EXPECT_EQ(at(131, 17), kWindow);
    EXPECT_EQ(at(130, 12), kBlack);
}

TEST_F(GraphPanelTest, PanelIsKeptByClsAndRedrawnWhole) {
    draw(speedTable({10, 20, 30}), 3);
    form.picLg[0]->setAutoRedraw(true);
    form.picLg[0]->cls();
    EXPECT_EQ(at(40, 100), kBlack);    // the frame is the picture
    EXPECT_EQ(at(103, 145), kWindow);  // the points are drawing
}

TEST_F(GraphPanelTest, SpacingPanelHasOneSeriesAndNoRightHandScale) {
    Table t(201, 3);
    const float rows[][2] = {{20, 40}, {30, 60}, {25, 50}};
    for (int i = 1; i <= 3; ++i) {
        t.at(i, 1) = rows[i - 1][0];
        t.at(i, 2) = rows[i - 1][1];
    }
    qk::drawGraphVS(form, 0, t, 3, "Spacing, m", "V lead, kph", 100, xMax, yMax, zMax, 1, 2);
    EXPECT_EQ(xMax, 30);
    EXPECT_DOUBLE_EQ(yMax, 66);
    EXPECT_EQ(zMax, -1);
    EXPECT_EQ(form.qkWidth, 150);
    EXPECT_EQ(at(193, 140), kWindow);  // no right-hand tick
    // (40 + 20 x 150 / 30, 200 - 40 x 180 / 66) = (140, 90.9): first point, green mark.
    EXPECT_EQ(at(143, 91), kGreen);
    // Exact proportion of columns 1 and 2 with row 0 = (0, 0): r = 1, half the frame width.
    EXPECT_EQ(at(116, 17), kGrey);
    EXPECT_EQ(at(189, 17), kGrey);
    EXPECT_EQ(at(192, 17), kWindow);
}

// A column outside the table stops the panel with a note: at an automatic maximum before the
// frame is drawn, at the points after it.
TEST_F(GraphPanelTest, AColumnOutsideTheTableStopsThePanel) {
    Table two(201, 2);
    two.at(1, 0) = 1;
    two.at(1, 1) = 10;
    draw(two, 1);
    EXPECT_EQ(ui.statuses.back(),
              "Graph panel: cell (1, 2) is outside the table; the panel stops there.");
    EXPECT_EQ(zMax, -1);

    ui.statuses.clear();
    xMax = yMax = zMax = 10;
    qk::drawGraph(form, 0, speedTable({10, 20}), 2, "", "", "", 180, xMax, yMax, zMax, 0, 7, 2);
    ASSERT_EQ(ui.statuses.size(), 1u);
    EXPECT_EQ(ui.statuses[0],
              "Graph panel: cell (1, 7) is outside the table; the panel stops there.");
    EXPECT_EQ(at(40, 100), kBlack);                // the frame stays
    EXPECT_EQ(count(60, 21, 219, 199, kBlue), 0);  // no point
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GraphPanelTest, NoPictureNoPanel) {
    draw(speedTable({10}), 1);
    qk::drawGraph(form, 3, speedTable({10}), 1, "", "", "", 180, xMax, yMax, zMax, 0, 1, 2);
    EXPECT_TRUE(ui.toldAbout("No q-k picture for image 4"));
}

}  // namespace
