// SPDX-License-Identifier: MIT
// Zoom and copy: the factor the room allows, the frame, the tick labels, ticks that name the
// lane pixels under them, the refusals, the way back, and measurements and readouts on the
// zoom view that report the lane image's own values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/measurement_log.h"
#include "app/modes.h"
#include "app/zoom.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "export_lane.h"
#include "gestures/edie.h"
#include "gestures/readouts.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::TextId;
using export_test::Lane;
using testing_support::FakeUi;

constexpr int kView = 1;  // one lane image: the zoom view is slot 1

// One lane image in a window of 19110 x 11280 window units whose lane image top is at 1215.
class ZoomTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};

    void SetUp() override {
        form.ML = 1;
        form.ensureSlot(kView);
        form.ActivePic = 0;
        form.text(TextId::Text1_0).text = "1";
        form.tf = 900;  // 60 pixels a minute
        form.xf = 15;   // a pixel a metre
        form.segLength = 323.4;
        show(Lane(400, 260));
    }
    void show(const Lane& lane) {
        export_test::show(form, lane);
        form.pic[0]->setTop(1215);
    }
    void zoomWith(const std::string& factor) {
        form.text(TextId::Text2).text = factor;
        app::mnuZoom_Click(form);
    }
    surface::Surface& view() { return *form.pic[kView]; }
    const app::ZoomMap& map() const { return form.exporting.zoom; }
    std::vector<std::string> labels(const std::vector<app::AxisTick>& ticks) {
        std::vector<std::string> out;
        for (const auto& t : ticks) out.push_back(t.label);
        return out;
    }
};

TEST_F(ZoomTest, FactorIsWhatTheRoomBelowTheViewAllows) {
    // A 200 x 100 region: W = 3450 and H = 1950; MaxW / W = 5.54, MaxH / H = 9615 / 1950.
    struct Case {
        std::string requested;
        double z;
        std::string shown;
    } cases[] = {
        {"4", 4, "4"},
        {"10", 9615.0 / 1950, "4.93076923076923"},
        {"0.5", 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        export_test::setSquare(form, 0, 100, 50, 299, 149);
        form.ActivePic = 0;
        zoomWith(c.requested);
        EXPECT_EQ(form.text(TextId::Text2).text, c.shown) << c.requested;
        EXPECT_DOUBLE_EQ(view().width(), c.z * 3450 + 100) << c.requested;
        EXPECT_DOUBLE_EQ(view().height(), c.z * 1950 + 100) << c.requested;
        EXPECT_EQ(form.MaxW, 19110);
        EXPECT_EQ(form.MaxH, 9615);
        EXPECT_EQ(view().left(), 150);
        EXPECT_EQ(view().top(), 1215) << "just below HScroll3";
        EXPECT_EQ(form.ActivePic, kView);
        EXPECT_TRUE(view().visible());
        EXPECT_FALSE(form.pic[0]->visible());
    }
}

TEST_F(ZoomTest, CopyZoomsWithFactorOneAndPutsTheRegionOnTheClipboard) {
    Lane lane(400, 260);
    lane.ink(100, 50, 255).ink(299, 149, 65280);
    show(lane);
    export_test::setSquare(form, 0, 100, 50, 299, 149);
    form.pic[0]->pset(101, 50, 16711680);  // a mark that was not made permanent
    app::mnuCopy_Click(form);
    EXPECT_EQ(form.text(TextId::Text2).text, "1");
    EXPECT_DOUBLE_EQ(view().width(), 3450 + 100);
    ASSERT_EQ(ui.clipboard.size(), QSize(200, 100));
    EXPECT_EQ(surface::fromRgb(ui.clipboard.pixel(0, 0)), 255);
    EXPECT_EQ(surface::fromRgb(ui.clipboard.pixel(199, 99)), 65280);
    EXPECT_EQ(surface::fromRgb(ui.clipboard.pixel(1, 0)), surface::kWhite) << "base picture only";
}

TEST_F(ZoomTest, TickLabelsOfARegionOf130MetresAnd2Point5Minutes) {
    // Bottom edge at row 200: 323.4 - 200 = 123.4 m; left edge at column 30: 0.5 min.
    export_test::setSquare(form, 0, 30, 70, 180, 200);
    const auto L = app::zoomLayout(form, 0, app::regionOf(form, 0), 2, 1215);
    ASSERT_TRUE(L) << basic::describe(L.problem());
    EXPECT_DOUBLE_EQ(L->dist, 130);
    EXPECT_DOUBLE_EQ(L->dur, 2.5);
    EXPECT_EQ(labels(L->distanceTicks), (std::vector<std::string>{"123", "173", "223"}));
    EXPECT_EQ(
        labels(L->timeTicks),
        (std::vector<std::string>{"0.50", "0.67", "0.83", "1.00", "1.17", "1.33", "1.50", "1.67",
                                  "1.83", "2.00", "2.17", "2.33", "2.50", "2.67", "2.83", "3.00"}));
    // The axes span the region plus its margins: origin at (30, Yb), ends W' and H' away.
    EXPECT_DOUBLE_EQ(L->distanceTicks.front().at, L->Yb);
    EXPECT_DOUBLE_EQ(L->timeTicks.front().at, 30);
    EXPECT_DOUBLE_EQ(L->timeTicks.back().at, 30 + L->Wp);
    EXPECT_DOUBLE_EQ(L->Yb, 2 * (131 + 30) - 30);
}

TEST_F(ZoomTest, TicksNameTheLanePixelsUnderThem) {
    // Column 90 is one minute after the left edge (tick 7); row 150 is 50 m above the bottom
    // edge (tick 2). The view must show them under those ticks, at the non-integral stretch
    // of the axes.
    Lane lane(400, 260);
    lane.run(90, 0, 0, 1, 260).run(0, 150, 1, 0, 400);
    show(lane);
    export_test::setSquare(form, 0, 30, 70, 180, 200);
    zoomWith("2");
    const auto L = app::zoomLayout(form, 0, app::regionOf(form, 0), 2, 1215);
    ASSERT_TRUE(L) << basic::describe(L.problem());
    ASSERT_EQ(form.text(TextId::Text2).text, "2");

    const long col = std::lround(L->timeTicks[6].at);
    const long row = std::lround(L->distanceTicks[1].at);
    const long plainRow = std::lround(map().toViewY(185));
    const long plainCol = std::lround(map().toViewX(60));
    EXPECT_EQ(view().pixelAt(col, plainRow), surface::kBlack);
    EXPECT_EQ(view().pixelAt(plainCol, row), surface::kBlack);
    const long dx = std::lround(std::ceil(map().scaleX)) + 1;
    const long dy = std::lround(std::ceil(map().scaleY)) + 1;
    EXPECT_EQ(view().pixelAt(col - dx, plainRow), surface::kWhite);
    EXPECT_EQ(view().pixelAt(col + dx, plainRow), surface::kWhite);
    EXPECT_EQ(view().pixelAt(plainCol, row - dy), surface::kWhite);
    EXPECT_EQ(view().pixelAt(plainCol, row + dy), surface::kWhite);
    // The ticks themselves: 4 pixels left of column 30, 4 pixels below row Yb.
    EXPECT_EQ(view().pixelAt(27, row), surface::kBlack);
    EXPECT_EQ(view().pixelAt(col, std::lround(L->Yb) + 3), 100 + 256 * 100 + 65536 * 100);
    // The axes' stretch, not the factor: W' / 150 columns and H' / 130 rows.
    EXPECT_DOUBLE_EQ(map().scaleX, 2.0 * 181 / 150);
    EXPECT_DOUBLE_EQ(map().scaleY, 2.0 * 161 / 130);
    EXPECT_DOUBLE_EQ(map().toViewX(30), 30);
    EXPECT_DOUBLE_EQ(map().toViewY(200), L->Yb);
}

TEST_F(ZoomTest, DegenerateRegionOrFactorIsToldAndChangesNothing) {
    struct Case {
        float x2, y2;
        std::string factor;
        std::string told;
    } cases[] = {
        {100, 149, "2", "no width or no height"},
        {299, 50, "2", "no width or no height"},
        {299, 149, "two", "\"two\" is not a positive number"},
        {299, 149, "", "\"\" is not a positive number"},
        {299, 149, "0", "\"0\" is not a positive number"},
        {299, 149, "-3", "\"-3\" is not a positive number"},
    };
    for (const auto& c : cases) {
        ui.statuses.clear();
        export_test::setSquare(form, 0, 100, 50, c.x2, c.y2);
        zoomWith(c.factor);
        EXPECT_TRUE(ui.toldAbout(c.told)) << c.factor << " " << c.x2 << " " << c.y2;
        EXPECT_EQ(form.ActivePic, 0);
        EXPECT_TRUE(form.pic[0]->visible());
        EXPECT_EQ(form.text(TextId::Text2).text, c.factor);
        EXPECT_TRUE(ui.clipboard.isNull());
        EXPECT_EQ(app::zoomMapping(form, kView), nullptr);
    }
}

TEST_F(ZoomTest, DoubleClickReturnsToTheImageItWasMadeFrom) {
    export_test::setSquare(form, 0, 100, 50, 299, 149);
    zoomWith("2");
    ASSERT_EQ(form.ActivePic, kView);
    // The view's region is the zoomed one in view pixels.
    EXPECT_FLOAT_EQ(form.X1[kView], 30);
    EXPECT_FLOAT_EQ(form.Y2[kView], static_cast<float>((2 * 1950 - 450) / 15.0));
    app::pic_DblClick(form, 0);  // not the zoom view: nothing
    EXPECT_EQ(form.ActivePic, kView);
    app::pic_DblClick(form, kView);
    EXPECT_EQ(form.ActivePic, 0);
    EXPECT_EQ(form.text(TextId::Text1_0).text, "1");
    EXPECT_TRUE(form.pic[0]->visible());
    EXPECT_FALSE(view().visible());
    EXPECT_FLOAT_EQ(form.X1[0], 100) << "the columns carried back, in lane pixels";
    EXPECT_FLOAT_EQ(form.X3[0], 299);
    EXPECT_FLOAT_EQ(form.Y1[0], 50);
}

TEST_F(ZoomTest, ZoomOnTheZoomViewZoomsTheLaneRegionUnderIt) {
    export_test::setSquare(form, 0, 100, 50, 299, 149);
    zoomWith("2");
    const app::ZoomMap first = map();
    export_test::setSquare(form, kView, 60, 40, 200, 120);
    zoomWith("3");
    EXPECT_EQ(map().source, 0);
    EXPECT_FLOAT_EQ(form.X1[0], static_cast<float>(first.toLaneX(60)));
    EXPECT_FLOAT_EQ(form.Y3[0], static_cast<float>(first.toLaneY(120)));
    EXPECT_DOUBLE_EQ(map().toViewX(form.X1[0]), 30);
    EXPECT_EQ(form.ActivePic, kView);
    EXPECT_EQ(form.text(TextId::Text2).text, "3");
}

TEST_F(ZoomTest, PointerReadoutOnTheViewIsTheLaneImages) {
    export_test::setSquare(form, 0, 100, 50, 299, 149);
    zoomWith("3");
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 100.0}, {411.0, 263.0}}) {
        gestures::pointerReadout(form, kView, x, y);
        const std::string onView = form.Label4.caption;
        gestures::pointerReadout(form, 0, map().toLaneX(x), map().toLaneY(y));
        EXPECT_EQ(onView, form.Label4.caption) << x << ", " << y;
    }
    gestures::pointerReadout(form, kView, 30, std::round(map().toViewY(149)));
    EXPECT_NE(form.Label4.caption.find("xPix = 100\r"), std::string::npos) << form.Label4.caption;
}

// A region drawn on the zoom view is measured as the same region of the lane image: the
// readout and the log record agree to the last digit, the lane number included, while the
// marks and crossings stay in the view's pixels.
TEST_F(ZoomTest, EdieOnTheViewGivesTheLaneImagesRecord) {
    testing_support::TempDir dir;
    form.currentDir = dir.path();
    app::restartMeasurementLog(form);
    app::chooseMode(form, app::MenuId::mnuSquare);
    Lane lane(400, 260);
    for (int c : {150, 190, 230, 300}) lane.run(c - 100, 200, 1, -1, 200);  // 45 degrees
    lane.run(80, 180, 2, -1, 100);                                          // slower
    show(lane);
    export_test::setSquare(form, 0, 100, 50, 299, 149);
    zoomWith("2.7");

    export_test::setSquare(form, kView, 47, 31, 301, 203);
    int index = kView;
    gestures::EDIE(form, index, 1);
    const std::string onView = form.text(TextId::Text3).text;
    const app::CrossPoint viewCrossing = form.crossPoints[1];

    app::RegionCorners lanePart = app::regionOf(form, kView);
    for (int k = 0; k < 4; ++k) {
        lanePart.X[k] = static_cast<float>(map().toLaneX(lanePart.X[k]));
        lanePart.Y[k] = static_cast<float>(map().toLaneY(lanePart.Y[k]));
    }
    export_test::setRegion(form, 0, lanePart.X, lanePart.Y);
    index = 0;
    gestures::EDIE(form, index, 1);
    EXPECT_EQ(onView, form.text(TextId::Text3).text);
    EXPECT_NE(onView.find("veh/km"), std::string::npos);
    EXPECT_NEAR(viewCrossing.col, map().toViewX(form.crossPoints[1].col), 1e-3);
    EXPECT_NEAR(viewCrossing.row, map().toViewY(form.crossPoints[1].row), 1e-3);

    const std::string log = testing_support::readText(dir / "Edie.txt");
    const auto first = log.find("\r\n") + 2;
    const auto second = log.find("\r\n", first) + 2;
    const std::string viewRecord = log.substr(first, second - first);
    const std::string laneRecord = log.substr(second);
    EXPECT_EQ(viewRecord, laneRecord);
    EXPECT_EQ(viewRecord.substr(0, 3), " 1 ") << "the lane image's number";
}

// Every refusal of a zoom, its whole note; nothing is zoomed.
TEST_F(ZoomTest, RefusedZoomsSayWhy) {
    struct Case {
        const char* what;
        float X1, Y1, X3, Y3;
        const char* factor;
        double tf;
        double formHeight;
        const char* note;
    };
    const Case cases[] = {
        {"no height", 30, 70, 180, 70, "2", 900, 11280,
         "Zoom: the region of image 1 has no width or no height (corner 1 at 30, 70, corner 3 "
         "at 180, 70); draw a Square on the image first."},
        {"factor", 30, 70, 180, 200, "x", 900, 11280,
         "Zoom: the zoom factor \"x\" is not a positive number."},
        {"scales", 30, 70, 180, 200, "2", -1, 11280,
         "Zoom: the time and distance scales are not positive numbers (tf = -1, xf = 15)."},
        {"room", 30, 70, 180, 200, "2", 900, 1000,
         "Zoom: the window has no room for the zoom view."},
        {"too large", 30, 70, 70000, 200, "2", 900, 11280,
         "Zoom: the region of image 1 is too large to copy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.statuses.clear();
        export_test::setSquare(form, 0, c.X1, c.Y1, c.X3, c.Y3);
        form.tf = c.tf;
        form.formHeight = c.formHeight;
        zoomWith(c.factor);
        ASSERT_EQ(ui.statuses.size(), 1u);
        EXPECT_EQ(ui.statuses[0], c.note);
        EXPECT_EQ(map().view, -1) << "nothing is zoomed";
    }
}

}  // namespace
