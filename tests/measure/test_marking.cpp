// SPDX-License-Identifier: MIT
// Marks of measured areas: outlines in the image's drawing mode, crossing circles and labels.
// Labels are checked against the same text printed on a clean picture at the same place.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gestures/marking.h"
#include "lane_canvas.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using measure_test::Canvas;
using surface::DrawMode;
using surface::Surface;
using testing_support::FakeUi;

// Colours keep blue in the highest of three bytes and red in the lowest: 16711680 is 0xFF0000,
// 65280 is 0x00FF00, so the 255 used for the batch areas is red.
constexpr surface::Colour kBlue = 16711680;
constexpr surface::Colour kGreen = 65280;
constexpr surface::Colour kWhite = surface::kWhite;

class MarkingTest : public ::testing::Test {
protected:
    // The form holds on to ui from its construction, so ui has to be declared first: members are
    // built in this order and destroyed in reverse.
    FakeUi ui;
    Form form{ui};

    void show(int w, int h) { measure_test::showOnPic0(form, Canvas(w, h)); }
    Surface& pic() { return *form.pic[0]; }
    // Writes the corners P1 to P4 into slot 0 of the form's eight corner tables. The tests pass
    // them as upper left, lower left, lower right, upper right.
    void region(std::array<float, 4> X, std::array<float, 4> Y) {
        form.X1[0] = X[0], form.X2[0] = X[1], form.X3[0] = X[2], form.X4[0] = X[3];
        form.Y1[0] = Y[0], form.Y2[0] = Y[1], form.Y3[0] = Y[2], form.Y4[0] = Y[3];
    }
    // Whether the pixels around the text position (x, y) on pic(0) show exactly `text`
    // printed at (x, y) on the bare picture ("" for no text at all).
    bool labelIs(double x, double y, const std::string& text) {
        // The reference starts from the picture without the drawing on top of it, so an outline or
        // circle reaching into the compared window counts as a difference. Labels under test must
        // therefore lie clear of the marks: at (45, 32.5) the window covers columns 44 to 73 and
        // rows 31 to 50.
        Surface ref;
        ref.setPicture(pic().picture());
        ref.setScaleMode(surface::ScaleMode::Pixels);
        ref.setCurrentX(x);
        ref.setCurrentY(y);
        if (!text.empty()) ref.print(text);
        bool inked = false;
        const long x0 = static_cast<long>(x) - 1, y0 = static_cast<long>(y) - 1;
        for (long row = y0; row < y0 + 20; ++row)
            for (long col = x0; col < x0 + 30; ++col) {
                const auto c = pic().pixelAt(col, row);
                if (c != ref.pixelAt(col, row)) return false;
                inked = inked || c != kWhite;
            }
        // Equal pixels alone could mean two blank windows. A wanted text must also have left ink,
        // and an empty one requires the whole window to be white.
        return inked == !text.empty();
    }
};

TEST_F(MarkingTest, OutlinesTheFourSidesAsSeparateLines) {
    struct ModeCase {
        DrawMode mode;
        surface::Colour side, corner;
    };
    // Inverting: white sides turn black, and each corner, shared by two lines, is toggled
    // back to white.
    for (const auto& c :
         {ModeCase{DrawMode::Invert, 0, kWhite}, ModeCase{DrawMode::CopyPen, kBlue, kBlue}}) {
        // No area colour is set in this test, so the blue of the CopyPen case is the form's own
        // starting colour. A corner drawn twice in that mode simply stays blue.
        SCOPED_TRACE(static_cast<int>(c.mode));
        show(60, 40);
        region({10, 10, 50, 50}, {5, 30, 30, 5});
        pic().setDrawMode(c.mode);
        gestures::prt_areas(form, 0, 0);
        for (auto [x, y] : {std::pair{30, 30}, {10, 17}, {50, 17}, {30, 5}})
            EXPECT_EQ(pic().point(x, y), c.side) << x << "," << y;
        for (auto [x, y] : {std::pair{10, 5}, {10, 30}, {50, 30}, {50, 5}})
            EXPECT_EQ(pic().point(x, y), c.corner) << x << "," << y;
        EXPECT_EQ(pic().point(30, 17), kWhite);
        EXPECT_EQ(pic().drawMode(), c.mode);  // no circles: the mode stays
    }
}

TEST_F(MarkingTest, SingleAreaLabelsAndCount) {
    struct LabelCase {
        bool showText, permanent;
        int n;
    };
    // The four cases cover each combination of the two check boxes, so text and counting are seen
    // to be independent: the last one counts the measurement though it shows nothing.
    for (const auto& c : {LabelCase{true, false, 0}, LabelCase{true, true, 1},
                          LabelCase{false, false, 1}, LabelCase{false, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.showText) + std::to_string(c.permanent) +
                     std::to_string(c.n));
        show(100, 80);
        region({10, 10, 80, 80}, {5, 60, 60, 5});
        form.Check3.checked = c.showText;
        form.Check1.checked = c.permanent;
        form.measureCount = 4;
        // Circle points are numbered from 1. This one lies inside the outline but outside the
        // window that labelIs compares.
        form.crossPoints[1] = {20, 20};
        gestures::prt_areas(form, 0, c.n);
        // The middle of the diagonal P1-P3: (45, 32.5).
        EXPECT_TRUE(labelIs(45, 32.5, c.showText ? std::to_string(c.n) : ""));
        // A circle needs both the text option and n above 0. The first case has the text but n =
        // 0, so it prints the label "0" and leaves this pixel white.
        EXPECT_EQ(pic().point(20, 20), c.showText && c.n ? kGreen : kWhite);
        EXPECT_EQ(form.measureCount, c.permanent ? 5 : 4);
    }
}

TEST_F(MarkingTest, CirclesAreGreenWithABlackOutline) {
    show(60, 40);
    // The value acts as a radius: around (20, 20) columns 20 and 21 are green, 22 is the black
    // outline and 23 is white again.
    form.circleDiameter = 2;
    form.crossPoints[1] = {20, 20};
    // The fractional column 40.4 is drawn at column 40, as the second centre checked below shows.
    form.crossPoints[2] = {40.4f, 10};
    form.crossPoints[3] = {5, 5};  // beyond n: not drawn
    pic().setDrawMode(DrawMode::Invert);
    gestures::pintaCircles(form, 0, 2);
    for (auto [x, y] : {std::pair{20, 20}, {40, 10}}) {
        EXPECT_EQ(pic().point(x, y), kGreen);
        EXPECT_EQ(pic().point(x + 1, y), kGreen);
        EXPECT_EQ(pic().point(x + 2, y), 0);
        EXPECT_EQ(pic().point(x, y - 2), 0);
        EXPECT_EQ(pic().point(x + 3, y), kWhite);
    }
    EXPECT_EQ(pic().point(5, 5), kWhite);
    // Unlike outlines alone, circles leave the surface changed: the Invert mode set above is not
    // restored, and the green solid fill stays too.
    EXPECT_EQ(pic().drawMode(), DrawMode::CopyPen);
    EXPECT_EQ(pic().fillStyle(), surface::FillStyle::Solid);
    EXPECT_EQ(pic().fillColor(), kGreen);
}

TEST_F(MarkingTest, CirclesStopAtTheListsEnd) {
    show(60, 40);
    // Filling the last entry shows that the limit on n cuts off after the end of the list and not
    // one entry before it.
    form.crossPoints.back() = {30, 30};
    gestures::pintaCircles(form, 0, 100000);
    EXPECT_EQ(pic().point(30, 30), kGreen);
}

// Areas side by side, 80 x 70 pixels each, 90 columns apart.
class BatchTest : public MarkingTest {
protected:
    void SetUp() override {
        // Area 8 spans columns 640 to 720 and area 9 would start at 730, so a width of 740 makes
        // one outline too many visible.
        show(740, 100);
        pic().setDrawMode(DrawMode::CopyPen);
        form.areaColor = 255;
        // The first area's label is taken from this value, while the later labels are worked out
        // from measureCount.
        form.iClicks_save = 7;
        form.measureCount = 30;
        form.text(app::TextId::Text1_6).text = "1";  // two circles per area
        // Both circles stand left of column 10, where the first area begins, and so disturb
        // neither outlines nor labels.
        form.crossPoints[1] = {3, 3};
        form.crossPoints[2] = {3, 96};
        // Records are numbered from 1. All 150 are filled, though those after the eighth lie
        // beyond the right edge of the picture.
        for (int i = 1; i <= 150; ++i) {
            const float x0 = 10 + 90 * (i - 1), x1 = x0 + 80;
            form.areaRecords[i] = {{x0, x0, x1, x1}, {10, 80, 80, 10}};
        }
    }
    double middleX(int i) const { return 10 + 90 * (i - 1) + 40; }
};

TEST_F(BatchTest, LabelsTheFirstAreaAlwaysAndEveryFourthWithText) {
    struct BatchCase {
        bool showText;
        std::vector<std::string> labels;  // areas 1..8
    };
    // measureCount - nAreas + i + 1 = 30 - 8 + 4 + 1 and 30 - 8 + 8 + 1.
    for (const auto& c : {BatchCase{false, {"7", "", "", "", "", "", "", ""}},
                          BatchCase{true, {"7", "", "", "27", "", "", "", "31"}}}) {
        SCOPED_TRACE(c.showText);
        show(740, 100);
        form.Check3.checked = c.showText;
        form.nAreas = 8;
        gestures::prt_areas_batch(form, 0);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_TRUE(labelIs(middleX(i), 45, c.labels[i - 1])) << "area " << i;
            // Row 80 is the bottom side of the area, so each of the eight outlines is checked
            // whether or not it carries a label.
            EXPECT_EQ(pic().point(middleX(i), 80), 255) << "area " << i;
        }
        EXPECT_EQ(pic().point(730, 50), kWhite);  // area 9's left side
        // With N = 1 the batch draws 2 N = 2 circles. Checking the second one proves the doubling,
        // and it appears only with the text option.
        EXPECT_EQ(pic().point(3, 96), c.showText ? kGreen : kWhite);
    }
}

TEST_F(BatchTest, NoAreasDrawNothingAndTooManyAreClamped) {
    form.nAreas = 0;
    gestures::prt_areas_batch(form, 0);
    // The image includes what was drawn over the picture, so equality means that not one pixel was
    // touched.
    EXPECT_EQ(pic().image(), pic().picture());

    // 200 areas: records 1..150 exist; 2 N = 400 circles: the list has 200 entries.
    form.nAreas = 200;
    form.Check3.checked = true;
    form.text(app::TextId::Text1_6).text = "200";
    gestures::prt_areas_batch(form, 0);
    EXPECT_TRUE(labelIs(middleX(1), 45, "7"));
    EXPECT_EQ(pic().point(middleX(8), 80), 255);
}

}  // namespace
