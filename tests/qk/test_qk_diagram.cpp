// SPDX-License-Identifier: MIT
#include "qk/qk_diagram.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/form.h"
#include "events/events.h"
#include "qk/fitted_diagram.h"
#include "support/fake_ui.h"

namespace qk {
namespace {

using app::TextId;
using surface::Colour;
using surface::Surface;

using surface::kBlack;
using surface::kBlue;
using surface::kGreen;
using surface::kRed;
using surface::kWhite;
// The diagrams' back colour in these tests: a window grey, so that the white fill of the
// circles shows.
constexpr Colour kGrey = 0xF0F0F0;

// The pixels of `rect` in `image` that are black, as rows of '#' and '.'.
std::vector<std::string> blackMask(const QImage& image, const QRect& rect) {
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. An empty rectangle gives no rows, so two empty masks compare equal; callers
    // that need ink to be there must check for it themselves.
    std::vector<std::string> rows;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        std::string r;
        for (int x = rect.left(); x <= rect.right(); ++x)
            r += surface::fromRgb(image.pixel(x, y)) == kBlack ? '#' : '.';
        rows.push_back(r);
    }
    return rows;
}

// The smallest rectangle around the black pixels of `region`; empty when there are none.
QRect inkBox(const QImage& image, const QRect& region) {
    // A default QRect is null, and uniting a null rectangle with another gives the other one. The
    // first black pixel therefore sets the box and later ones stretch it. The region must lie
    // inside the image, because QImage::pixel() is not valid outside it.
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (surface::fromRgb(image.pixel(x, y)) == kBlack) box |= QRect(x, y, 1, 1);
    return box;
}

// The black glyphs of `text` printed in 8-point type on white, cropped to their ink.
std::vector<std::string> glyphs(const std::string& text) {
    // Frame sizes count 15 units to the pixel, so this surface is 200 by 60 pixels outside. The
    // pen position (20, 20) does not matter to the result, since the crop removes the margin; the
    // text must just fit, or its glyphs would be cut.
    Surface s;
    s.setScaleMode(surface::ScaleMode::Pixels);
    s.setFrameSize(15 * 200, 15 * 60);
    s.setFontSize(8);
    s.setCurrentX(20);
    s.setCurrentY(20);
    s.print(text);
    const QRect all(0, 0, s.clientWidth(), s.clientHeight());
    return blackMask(s.image(), inkBox(s.image(), all));
}

// The pixels that are black in `now` but not in `before`: ink added on top of the frame.
std::vector<QPoint> addedInk(const QImage& now, const QImage& before) {
    // Both images are read at the same coordinates, so `before` must be at least as large as
    // `now`. The scan goes row by row, which gives equal sets of pixels the same order and lets
    // the tests compare two results with ==.
    std::vector<QPoint> ink;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (surface::fromRgb(now.pixel(x, y)) == kBlack &&
                surface::fromRgb(before.pixel(x, y)) != kBlack)
                ink.emplace_back(x, y);
    return ink;
}

// The fixture gives each test a form with diagram 0 drawn on grey. SetUp installs the change
// handlers because tests that type into the axis boxes rely on them to redraw. The back colour is
// set before live_grafs so that the frame is drawn over it, and copy() takes pixels of its own,
// which later drawing on the diagram cannot change.
class QkDiagram : public ::testing::Test {
protected:
    void SetUp() override {
        app::installChangeHandlers(form);
        form.picLg[0]->setBackColor(kGrey);
        live_grafs(form);
        frameOnly = diagram().image().copy();
    }

    // Lane images 0..ml, each diagram with the grey back colour, frames drawn.
    void images(int ml) {
        // ML is the highest image index, not a count: images(2) leaves three diagrams, 0 to 2. The
        // new slots must exist before the loop can colour them, and the frames are drawn last so
        // that they stand on the grey.
        form.ML = ml;
        form.ensureSlot(ml);
        for (auto& p : form.picLg) p->setBackColor(kGrey);
        live_grafs(form);
    }
    // Both helpers look the surface up again on every call, so they stay right after images() has
    // added slots.
    Surface& diagram(int i = 0) { return *form.picLg[i]; }
    Colour at(double x, double y, int i = 0) { return diagram(i).point(x, y); }

    // Members are built in the order they are declared and destroyed in reverse. The form is
    // constructed from `ui` and reports to it, so `ui` has to come first.
    testing_support::FakeUi ui;
    app::Form form{ui};
    // Diagram 0 as SetUp left it: default size, default axis maxima and no points. It is not
    // renewed by images() or by a change of size, so compare it with default-sized diagrams.
    QImage frameOnly;
};

// The plot is a 200-pixel square whose left side is column 40 and whose bottom is row 220, under a
// top margin of 20 rows. Rows grow downwards, so qkY0 is the row of zero flow.
TEST_F(QkDiagram, DefaultFrameHasTheDocumentedSizeAndGeometry) {
    EXPECT_EQ(form.qkWidth, 200);
    EXPECT_EQ(form.qkHeight, 200);
    EXPECT_EQ(form.qkX0[0], 40);
    EXPECT_EQ(form.qkY0[0], 220);
    // The frame is 270 x 254 pixels; its drawable client lies inside the 2-pixel border.
    EXPECT_EQ(diagram().width(), 15 * 270);
    EXPECT_EQ(diagram().height(), 15 * 254);
    EXPECT_EQ(diagram().clientWidth(), 266);
    EXPECT_EQ(diagram().clientHeight(), 250);
    EXPECT_FALSE(diagram().autoRedraw());
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(QkDiagram, FrameOutlineIsBlackAndItsInsideEmpty) {
    // `t` is a row from 20 to 220 for the two upright sides; shifted by 20 it becomes the column,
    // 40 to 240, for the top and bottom. One loop thus covers all four sides with their corners.
    for (int t = 20; t <= 220; ++t) {
        EXPECT_EQ(at(40 + t - 20, 20), kBlack) << t;
        EXPECT_EQ(at(40 + t - 20, 220), kBlack) << t;
        EXPECT_EQ(at(40, t), kBlack) << t;
        EXPECT_EQ(at(240, t), kBlack) << t;
    }
    // A QRect made from two points includes both, so this is the plot area without its one-pixel
    // outline.
    EXPECT_TRUE(inkBox(frameOnly, QRect(QPoint(41, 21), QPoint(239, 219))).isEmpty());
    // One pixel outside each side, at places between the ticks; beside a tick the pixel would be
    // black.
    for (auto [x, y] : {std::pair{39, 50}, {241, 50}, {100, 19}, {100, 221}})
        EXPECT_EQ(at(x, y), kGrey) << x << "," << y;
}

TEST_F(QkDiagram, TicksPointOutFourPixels) {
    // Row 220 is the outline itself and rows 221 to 224 are the four pixels of the tick. The grey
    // neighbour one column to the right shows that the tick does not spread that way.
    for (int col : {40, 140, 240}) {
        for (int row = 220; row <= 224; ++row) EXPECT_EQ(at(col, row), kBlack) << col;
        EXPECT_EQ(at(col + 1, 222), kGrey) << col;
    }
    for (int row : {20, 120, 220}) {
        for (int col = 36; col <= 40; ++col) EXPECT_EQ(at(col, row), kBlack) << row;
        EXPECT_EQ(at(37, row + 1), kGrey) << row;
    }
}

// The expected picture is printed separately with the same font and then compared band by band.
// The bands leave out the outline and the ticks: the left one ends at column 35, just before the
// flow ticks, and the bottom one starts at row 225, just below the density ticks.
TEST_F(QkDiagram, TitlesAndTickLabelsShowTheAxisMaximaCentredAndRightAligned) {
    struct Case {
        const char* kj;
        const char* qmax;
        std::array<const char*, 3> density;
        std::array<const char*, 3> flow;
    };
    for (const Case& c : {Case{"160", "3500", {"0", "80", "160"}, {"0", "1750", "3500"}},
                          Case{"200", "3000", {"0", "100", "200"}, {"0", "1500", "3000"}}}) {
        // Each changeText redraws the frames through the installed handlers, so after both calls
        // the labels show the pair of maxima of this case.
        app::changeText(form, TextId::txtKj, c.kj);
        app::changeText(form, TextId::txtQmax, c.qmax);
        // The texts alone where they belong: the titles at (15, 0) and (170, 235), density
        // labels centred under their ticks with their top at row 224, flow labels ending at
        // column 34 with their top 5 rows above their tick.
        Surface expected;
        // Only black pixels are compared, so this surface need not share the diagram's grey back
        // colour. Its size must match, since the same bands are read from both images.
        expected.setScaleMode(surface::ScaleMode::Pixels);
        expected.setFrameSize(diagram().width(), diagram().height());
        expected.setFontSize(8);
        expected.setCurrentX(15);
        expected.setCurrentY(0);
        expected.print("flow, veh/hr");
        expected.setCurrentX(170);
        expected.setCurrentY(235);
        expected.print("density, veh/km");
        // For j = 1 the density label is centred on column 140 and the flow label has its top at
        // 220 - 100 - 5 = row 115. The text widths are measured on this surface, so its font size
        // must be set before this loop.
        for (int j = 0; j <= 2; ++j) {
            expected.setCurrentX(40 + 100 * j - expected.textWidth(c.density[j]) / 2);
            expected.setCurrentY(224);
            expected.print(c.density[j]);
            expected.setCurrentX(34 - expected.textWidth(c.flow[j]));
            expected.setCurrentY(220 - 100 * j - 5);
            expected.print(c.flow[j]);
        }
        // Everything around the frame and its ticks.
        for (const QRect& band :
             {QRect(QPoint(0, 0), QPoint(265, 19)), QRect(QPoint(0, 225), QPoint(265, 249)),
              QRect(QPoint(0, 0), QPoint(35, 249)), QRect(QPoint(241, 0), QPoint(265, 249))})
            EXPECT_EQ(blackMask(diagram().image(), band), blackMask(expected.image(), band))
                << c.kj << " " << c.qmax;
        // The middle labels read as the halves of the maxima.
        const QRect mid = inkBox(diagram().image(), QRect(QPoint(100, 225), QPoint(180, 234)));
        EXPECT_EQ(blackMask(diagram().image(), mid), glyphs(c.density[1]));
    }
}

// 10.125 gives 202.5 and becomes 202, while 10.375 gives 207.5 and becomes 208. Both sizes are
// exact in binary, so these are true ties. 0.05 and 100 give sides of 1 and 2000, the smallest and
// largest drawn here.
TEST_F(QkDiagram, FrameSideIsTwentyTimesTheSizeRoundedHalfToEven) {
    struct Case {
        double qkSize;
        int S;
    };
    for (const Case& c :
         {Case{10, 200}, {10.125, 202}, {10.375, 208}, {10.5, 210}, {0.05, 1}, {100, 2000}}) {
        form.qkSize = c.qkSize;
        live_grafs(form);
        EXPECT_EQ(form.qkWidth, c.S) << c.qkSize;
        EXPECT_EQ(form.qkHeight, c.S) << c.qkSize;
        EXPECT_EQ(form.qkY0[0], 20 + c.S) << c.qkSize;
        EXPECT_EQ(diagram().clientWidth(), c.S + 66) << c.qkSize;
        EXPECT_EQ(diagram().clientHeight(), c.S + 50) << c.qkSize;
        // The bottom right corner must be black and the next column grey, which ties the drawn
        // outline to the computed side and not just to the fields.
        EXPECT_EQ(at(40 + c.S, 20 + c.S), kBlack) << c.qkSize;
        EXPECT_EQ(at(41 + c.S, 20 + c.S), kGrey) << c.qkSize;
    }
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(QkDiagram, SizeThatCannotBeDrawnKeepsTheFramesAndTellsTheUser) {
    // The point makes a needless redraw visible: an empty frame drawn afresh would look the same
    // as the old one, but would have lost this point.
    drawQK(form, 80, 1750, 1, kRed);
    const QImage before = diagram().image().copy();
    for (double qkSize :
         {0.0, 0.01, -5.0, 100.1, 150.0, std::numeric_limits<double>::quiet_NaN()}) {
        // Without this the messages of earlier sizes would add up and the count of one would fail
        // from the second size on.
        ui.statuses.clear();
        form.qkSize = qkSize;
        live_grafs(form);
        EXPECT_EQ(ui.statuses.size(), 1u) << qkSize;
        EXPECT_EQ(form.qkWidth, 200) << qkSize;
        EXPECT_EQ(form.qkY0[0], 220) << qkSize;
        EXPECT_EQ(diagram().image(), before) << qkSize;
    }
}

TEST_F(QkDiagram, FramesOfEveryImageAreDrawn) {
    images(2);
    ASSERT_EQ(form.picLg.size(), 3u);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(diagram(i).clientWidth(), 266) << i;
        EXPECT_EQ(at(40, 20, i), kBlack) << i;
        EXPECT_EQ(at(240, 220, i), kBlack) << i;
    }
}

TEST_F(QkDiagram, ExamplePointIsAWhiteCircleWithItsColourAround) {
    // Density 80 is half of 160, so the column is 40 + 200 * 80 / 160 = 140. Flow 1750 is half of
    // 3500, so the row is 220 - 200 * 1750 / 3500 = 120.
    drawQK(form, 80, 1750, 1, kRed);
    EXPECT_DOUBLE_EQ(form.lastQKPointX, 140);
    EXPECT_DOUBLE_EQ(form.lastQKPointY, 120);
    for (auto [x, y] : {std::pair{140, 120}, {141, 121}, {139, 119}, {141, 119}})
        EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : {std::pair{138, 120}, {142, 120}, {140, 118}, {140, 122}, {142, 121}})
        EXPECT_EQ(at(x, y), kRed) << x << "," << y;
    for (auto [x, y] : {std::pair{137, 120}, {143, 120}, {140, 116}, {140, 124}})
        EXPECT_EQ(at(x, y), kGrey) << x << "," << y;
    EXPECT_FALSE(diagram().autoRedraw());
}

TEST_F(QkDiagram, PointGoesToTheActiveImagesDiagramAndIsKept) {
    images(1);
    // ActivePic selects the diagram that drawQK draws on. The copy of diagram 0 is taken before
    // the point, so any stray ink there would show.
    const QImage frame0 = diagram(0).image().copy();
    form.ActivePic = 1;
    drawQK(form, 80, 1750, 0, kRed);
    diagram(1).refresh();  // a repaint: only what was kept stays
    EXPECT_EQ(at(142, 120, 1), kRed);
    EXPECT_EQ(diagram(0).image(), frame0);
}

// The fit takes each point with the bounds its measurement gave, and a point without as exact.
TEST_F(QkDiagram, PointsAreKeptWithTheirBoundsForTheFit) {
    images(1);
    form.ActivePic = 1;
    // Both bounds travel with the point as a pair of low and high values, density first and then
    // flow. diagramPoints returns the points in the order they were drawn, for the one image asked
    // for.
    drawQK(form, 80, 1750, 0, kRed, model::QkState::Bounds{78, 83},
           model::QkState::Bounds{1700, 1790});
    drawQK(form, 40, 875, 0, kRed);
    const std::vector<fit::QkPoint> points = diagramPoints(form, 1);
    ASSERT_EQ(points.size(), 2u);
    // The ranges are optional, and this stops the test before the lines below would read through
    // an empty one.
    ASSERT_TRUE(points[0].kRange && points[0].qRange);
    EXPECT_EQ(points[0].kRange->lo, 78);
    EXPECT_EQ(points[0].kRange->hi, 83);
    EXPECT_EQ(points[0].qRange->lo, 1700);
    EXPECT_EQ(points[0].qRange->hi, 1790);
    EXPECT_FALSE(points[1].kRange || points[1].qRange);
    EXPECT_TRUE(diagramPoints(form, 0).empty());
}

TEST_F(QkDiagram, PointsOfOneSeriesAreJoined) {
    struct Case {
        const char* name;
        int secondSeries;
        bool connect;
        bool joined;
    };
    for (const Case& c : {Case{"same series", 1, true, true},
                          {"new series", 2, true, false},
                          {"joining off", 1, false, false}}) {
        // Redrawing the frames erases the points and the line of the case before, which would
        // otherwise be seen at the same pixels.
        live_grafs(form);
        form.lastQKSeries = 0;  // the first point starts a series
        form.seriesNumber = 1;
        form.connectQK = c.connect;
        drawQK(form, 40, 875, 1, kGreen);  // (90, 170)
        form.seriesNumber = c.secondSeries;
        drawQK(form, 120, 2625, 1, kGreen);  // (190, 70)
        // The line from (90, 170) to (190, 70) runs where column plus row is 260, so column 120 is
        // looked at in row 140. The three places are well clear of both circles.
        for (int t : {120, 140, 160})
            EXPECT_EQ(at(t, 260 - t), c.joined ? kGreen : kGrey) << c.name << " " << t;
    }
}

TEST_F(QkDiagram, PermanentChangesReMarkTheLastPointInBlue) {
    for (bool permanent : {false, true}) {
        // The first point is drawn with Check1 off in both rounds, so it starts red. It is the
        // second drawQK, with Check1 on, that goes back to the earlier point and turns its ring
        // blue; the new point keeps its own colour. The series number goes up in between so that
        // no joining line crosses the pixels checked.
        live_grafs(form);
        form.Check1.checked = false;
        drawQK(form, 40, 875, 1, kRed);  // (90, 170)
        form.Check1.checked = permanent;
        ++form.seriesNumber;
        drawQK(form, 120, 2625, 1, kRed);
        const Colour outline = permanent ? kBlue : kRed;
        for (auto [x, y] : {std::pair{88, 170}, {92, 170}, {90, 168}, {90, 172}})
            EXPECT_EQ(at(x, y), outline) << permanent << " " << x << "," << y;
        EXPECT_EQ(at(90, 170), kWhite);
        EXPECT_EQ(at(192, 70), kRed);
    }
}

TEST_F(QkDiagram, LabelsFollowSeriesCountAndShowText) {
    struct Case {
        const char* name;
        bool showText;
        bool saveButton;
        int measureCount;
        bool newSeries;
        int iClicks;
        std::string atPoint;   // printed at (column + 2, row - 10)
        std::string nextLine;  // printed on the next text line at the left edge
    };
    // With text shown and Command1 visible, the number at the point is one above measureCount: 1
    // gives "2" and 8 gives "9". With Command1 hidden it is the count itself. The second line
    // shows iClicks_save when a series starts, and a zero is printed, not left out. In a running
    // series, count 5 gets no label but count 8 does.
    const Case cases[] = {
        {"new series, no text", false, true, 1, true, 1, "1", ""},
        {"new series, text", true, true, 1, true, 1, "2", "1"},
        {"new series, text, permanent", true, false, 1, true, 7, "1", "7"},
        {"after clearing", true, true, 1, true, 0, "2", "0"},
        {"same series, count 5", true, true, 5, false, 1, "", ""},
        {"same series, count 8", true, true, 8, false, 1, "9", ""},
        {"same series, count 8, no text", false, true, 8, false, 1, "", ""},
    };
    const double col = 140, row = 170;  // the point (80, 875)
    const double lineHeight = diagram().textHeight();
    for (const Case& c : cases) {
        live_grafs(form);
        form.connectQK = false;
        form.Check3.checked = c.showText;
        form.Command1.visible = c.saveButton;
        form.measureCount = c.measureCount;
        form.iClicks_save = c.iClicks;
        form.seriesNumber = 3;
        // A last series of 2 differs from the current 3 and makes this point start a series; 3
        // makes it continue one. drawQK then stores the current number, so the field has to be set
        // again for each case.
        form.lastQKSeries = c.newSeries ? 2 : 3;
        drawQK(form, 80, 875, 1, kRed);
        EXPECT_EQ(form.lastQKSeries, 3) << c.name;

        Surface expected;
        expected.setScaleMode(surface::ScaleMode::Pixels);
        expected.setFrameSize(diagram().width(), diagram().height());
        expected.setFontSize(8);
        expected.setCurrentX(col + 2);
        expected.setCurrentY(row - 10);
        if (!c.atPoint.empty()) expected.print(c.atPoint);
        // Printing ends its line: the pen returns to column 0 and moves down by one text height.
        // That is why the second text stands at the left edge and not under the first.
        expected.setCurrentX(0);
        expected.setCurrentY(row - 10 + lineHeight);
        if (!c.nextLine.empty()) expected.print(c.nextLine);

        // Taking away the frame on both sides leaves the labels alone. Ink that falls on pixels
        // already black in the frame is dropped from both, so the two lists still agree.
        EXPECT_EQ(addedInk(diagram().image(), frameOnly), addedInk(expected.image(), frameOnly))
            << c.name;
    }
}

TEST_F(QkDiagram, ClearingThePictureBringsBackTheEmptyFrame) {
    // The empty frame is kept as the surface's picture, apart from the points drawn over it. cls()
    // goes back to that picture, so clearing needs no new drawing of axes and labels. The
    // inequality further down makes sure there was something to clear.
    EXPECT_EQ(diagram().picture(), frameOnly);
    form.Check3.checked = true;
    drawQK(form, 80, 1750, 1, kRed);
    drawQK(form, 100, 2000, 1, kRed);
    EXPECT_NE(diagram().image(), frameOnly);
    diagram().setAutoRedraw(true);
    diagram().cls();
    EXPECT_EQ(diagram().image(), frameOnly);
}

TEST_F(QkDiagram, AxisMaximumBoxesRedrawOrKeepTheLastValidValue) {
    struct Case {
        TextId box;
        const char* text;
        double kjam;
        double qmax;
        bool redrawn;
        bool told;
    };
    // A valid number, also in the form "1e2", is taken and redraws. An empty or blank box keeps
    // the old value silently, as happens while a user retypes. Other text, a number with letters
    // after it, zero and negative numbers keep the old value too, but tell the user.
    const Case cases[] = {
        {TextId::txtKj, "200", 200, 3500, true, false},
        {TextId::txtQmax, "3000", 160, 3000, true, false},
        {TextId::txtKj, "1e2", 100, 3500, true, false},
        {TextId::txtKj, "", 160, 3500, false, false},
        {TextId::txtQmax, "  ", 160, 3500, false, false},
        {TextId::txtKj, "abc", 160, 3500, false, true},
        {TextId::txtKj, "12abc", 160, 3500, false, true},
        {TextId::txtKj, "0", 160, 3500, false, true},
        {TextId::txtQmax, "-5", 160, 3500, false, true},
    };
    for (const Case& c : cases) {
        // The maxima are put back directly because an earlier case may have changed them, and the
        // point must land on (140, 120) each time. Its ring pixel at (142, 120) then tells a
        // redraw, grey, from a kept diagram, red.
        form.Kjam = 160;
        form.Qmax = 3500;
        live_grafs(form);
        drawQK(form, 80, 1750, 1, kRed);
        ui.statuses.clear();
        app::changeText(form, c.box, c.text);
        EXPECT_EQ(form.Kjam, c.kjam) << c.text;
        EXPECT_EQ(form.Qmax, c.qmax) << c.text;
        EXPECT_EQ(at(142, 120), c.redrawn ? kGrey : kRed) << c.text;
        EXPECT_EQ(ui.statuses.size(), c.told ? 1u : 0u) << c.text;
    }
}

TEST_F(QkDiagram, ChangingKjamErasesThePointsOfAllDiagrams) {
    images(1);
    for (std::int16_t i : {0, 1}) {
        form.ActivePic = i;
        drawQK(form, 80, 1750, 1, kRed);
        EXPECT_EQ(at(142, 120, i), kRed);
    }
    // ActivePic is still 1 here, yet both diagrams must lose their points: the axis maximum is
    // shared, so old points would stand at wrong places on either one.
    app::changeText(form, TextId::txtKj, "16");
    for (int i : {0, 1}) EXPECT_EQ(at(142, 120, i), kGrey) << i;
}

TEST_F(QkDiagram, PointsUseTheLastValidKjamWhileTheBoxHoldsNoNumber) {
    app::changeText(form, TextId::txtKj, "200");
    // "2x" is refused as a whole; its leading 2 is not taken. With 200 kept, density 100 falls on
    // 40 + 200 * 100 / 200 = 140, whereas 160 would have put it on 165.
    app::changeText(form, TextId::txtKj, "2x");
    EXPECT_EQ(form.Kjam, 200);
    drawQK(form, 100, 1750, 1, kRed);
    EXPECT_DOUBLE_EQ(form.lastQKPointX, 140);
}

TEST(QkFrames, FramesLeftForLaterAreDrawnAsAtOnceWhenADiagramIsReached) {
    // Start-up leaves the frames until a diagram is reached; whoever reaches one first (here
    // reading a picture, the pen or the geometry) finds every frame as live_grafs draws it.
    for (int ml : {0, 2}) {
        SCOPED_TRACE(ml);
        testing_support::FakeUi uiNow, uiLater;
        app::Form now{uiNow}, later{uiLater};
        for (app::Form* f : {&now, &later}) {
            f->ML = ml;
            f->ensureSlot(ml);
            f->picLg[ml]->setBackColor(kGrey);  // the frame's own colours come from the slot
            f->picLg[ml]->setFontSize(12);      // and so does the size of its first labels
        }
        live_grafs(now);
        live_grafs(later, FrameDrawing::WhenReached);
        // Asking whether drawing is pending must not itself start the drawing, and the question
        // has to come before the first picLg[i] on `later`, which does start it.
        ASSERT_TRUE(later.picLg.drawingPending());
        EXPECT_EQ(later.qkWidth, now.qkWidth);  // the diagrams' geometry is set at once
        for (int i = 0; i <= ml; ++i) {
            // Reaching later.picLg[0] draws the frames of every slot, not just the first, so
            // nothing is pending from the first round on. The pen, font and stacking order are
            // compared as well as the pixels, because later drawing starts from them.
            const Surface &a = *now.picLg[i], &b = *later.picLg[i];
            EXPECT_FALSE(later.picLg.drawingPending());
            EXPECT_EQ(a.picture(), b.picture());
            EXPECT_EQ(a.image(), b.image());
            EXPECT_EQ(a.width(), b.width());
            EXPECT_EQ(a.height(), b.height());
            EXPECT_EQ(a.left(), b.left());
            EXPECT_EQ(a.zOrder(), b.zOrder());
            EXPECT_EQ(a.currentX(), b.currentX());
            EXPECT_EQ(a.currentY(), b.currentY());
            EXPECT_EQ(a.fontSize(), b.fontSize());
            EXPECT_EQ(a.autoRedraw(), b.autoRedraw());
            EXPECT_EQ(a.visible(), b.visible());
        }
        // And what is drawn next lands on the frame, not under it.
        for (app::Form* f : {&now, &later}) drawQK(*f, 50, 1000, 0, kRed);
        EXPECT_EQ(now.picLg[0]->image(), later.picLg[0]->image());
    }
}

}  // namespace
}  // namespace qk
