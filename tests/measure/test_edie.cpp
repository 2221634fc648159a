// SPDX-License-Identifier: MIT
// Edie measurement of a region: the readout, the log record, the limits, Platoon mode, the
// corner rule and the refusals. All values are worked out by hand from the crossings.
//
// The region is the square P1 (10, 5), P2 (10, 30), P3 (85, 30), P4 (85, 5) of a 100 x 40
// picture: 75 columns by 25 rows, A = 75 * 25 / 1000 / 60 = 0.03125 (exact in single
// precision) before the scales. With D and T counted in rows and columns,
// q = rows * tf / 468.75, k = columns * xf / 28.125 and v = q / k. The record's last items are
// L - 15 * 5 / xf and sqrt(79^2 + 4^2) = 79.1012010022604.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/measurement_log.h"
#include "app/modes.h"
#include "gestures/edie.h"
#include "lane_canvas.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::MenuId;
using app::TextId;
using measure_test::Canvas;
using testing_support::FakeUi;
using testing_support::readText;
using testing_support::TempDir;

constexpr float kSentinel = -7;

class EdieTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;

    void SetUp() override {
        form.currentDir = dir.path();
        app::restartMeasurementLog(form);
        app::chooseMode(form, MenuId::mnuSquare);
        form.tf = 1000;
        form.xf = 20;
        form.segLength = 100;
        region({10, 10, 85, 85}, {5, 30, 30, 5});
    }
    void region(std::array<float, 4> X, std::array<float, 4> Y, int i = 0) {
        form.X1[i] = X[0], form.X2[i] = X[1], form.X3[i] = X[2], form.X4[i] = X[3];
        form.Y1[i] = Y[0], form.Y2[i] = Y[1], form.Y3[i] = Y[2], form.Y4[i] = Y[3];
    }
    void measure(const Canvas& picture, int op = 1) {
        measure_test::showOnPic0(form, picture);
        for (auto& p : form.crossPoints) p = {kSentinel, kSentinel};
        int index = 0;
        gestures::EDIE(form, index, op);
    }
    std::string readout() const { return form.text(TextId::Text3).text; }
    // The log's lines after the header.
    std::vector<std::string> records() const {
        const std::string text = readText(dir / "Edie.txt");
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            lines.push_back(text.substr(at, end - at));
        EXPECT_FALSE(lines.empty());
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    // crossPoints(1..) hold exactly these crossings; the entry after them is untouched.
    void expectCrossings(const std::vector<app::CrossPoint>& want) const {
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(form.crossPoints[i + 1].col, want[i].col) << "crossing " << i + 1;
            EXPECT_EQ(form.crossPoints[i + 1].row, want[i].row) << "crossing " << i + 1;
        }
        EXPECT_EQ(form.crossPoints[want.size() + 1].col, kSentinel);
    }
};

using measure_test::fourTrajectories;
using measure_test::slowlyFalling;
Canvas picture() {
    return measure_test::edieScene();
}
// A stopped vehicle: left side at row 19, right side at row 19, 75 columns.
Canvas stopped(int row) {
    return picture().row(row, 0, 95);
}

struct RecordCase {
    std::string name;
    std::function<Canvas()> pictureOf;
    double tf, xf;
    std::string readout;
    std::optional<std::string> record;  // nullopt: not logged
};

TEST_F(EdieTest, ReadoutAndRecord) {
    const std::string tail = "96.25         79.1012010022604 ";
    const std::vector<RecordCase> cases = {
        {"no crossings: k = 0, v has no value", picture, 1000, 20,
         "v = - km/hr, k = 0.0 veh/km, and q = 0.0 veh/hr",
         " 1                           0             0             " + tail},
        {"four trajectories", fourTrajectories, 1000, 20,
         "v = 3.0 km/hr, k = 71.1 veh/km, and q = 213.3 veh/hr",
         " 1             3             71.1111111111111            213.3333      " + tail},
        {"flow -21.3 is noise: q = 0, v = 0", slowlyFalling, 1000, 20,
         "v = 0.0 km/hr, k = 53.3 veh/km, and q = 0.0 veh/hr",
         " 1             0             53.3333333333333            0             " + tail},
        {"flow -50 stays and is not logged", slowlyFalling, 2343.75, 20,
         "v = -0.9 km/hr, k = 53.3 veh/km, and q = -50.0 veh/hr", std::nullopt},
        {"flow -64 stays and is not logged", slowlyFalling, 3000, 20,
         "v = -1.2 km/hr, k = 53.3 veh/km, and q = -64.0 veh/hr", std::nullopt},
        {"density 200 is logged", [] { return stopped(20); }, 900, 75,
         "v = 0.0 km/hr, k = 200.0 veh/km, and q = 0.0 veh/hr",
         " 1             0             200           0             99            "
         "79.1012010022604 "},
        {"density 200.1 is not", [] { return stopped(20); }, 900, 75.0375,
         "v = 0.0 km/hr, k = 200.1 veh/km, and q = 0.0 veh/hr", std::nullopt},
        // Enters the bottom at column 50, leaves the top at column 25: T < 0, so no speed.
        {"density -30 is logged", [] { return picture().falling(-20); }, 1000, 33.75,
         "v = - km/hr, k = -30.0 veh/km, and q = 53.3 veh/hr",
         " 1                          -30            53.33333      97.7777777777778            "
         "79.1012010022604 "},
    };
    std::size_t logged = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.tf = c.tf;
        form.xf = c.xf;
        const int before = form.measureCount;
        measure(c.pictureOf());
        EXPECT_EQ(readout(), c.readout);
        const auto lines = records();
        if (c.record) {
            ASSERT_EQ(lines.size(), ++logged);
            EXPECT_EQ(lines.back(), *c.record);
            EXPECT_EQ(form.measureCount, before + 1);
        } else {
            EXPECT_EQ(lines.size(), logged);
            EXPECT_EQ(form.measureCount, before);
        }
    }
}

TEST_F(EdieTest, KeepsTheLastMeasurement) {
    measure(fourTrajectories());
    ASSERT_TRUE(form.lastV && form.lastK);
    EXPECT_NEAR(*form.lastV, 3, 1e-12);
    EXPECT_NEAR(*form.lastK, 640.0 / 9, 1e-12);
    EXPECT_EQ(form.lastQ, 213.333333f);
    measure(picture());
    EXPECT_FALSE(form.lastV);
    EXPECT_EQ(form.lastK, 0);
    EXPECT_EQ(form.lastQ, 0);
}

TEST_F(EdieTest, FlowAboveQmaxOrNoQmaxIsShownButNotLogged) {
    for (const char* qmax : {"200", "lots"}) {
        SCOPED_TRACE(qmax);
        form.text(TextId::txtQmax).text = qmax;
        measure(fourTrajectories());
        EXPECT_EQ(readout(), "v = 3.0 km/hr, k = 71.1 veh/km, and q = 213.3 veh/hr");
        EXPECT_EQ(form.lastQ, 213.333333f);
        EXPECT_TRUE(records().empty());
        EXPECT_EQ(form.measureCount, 0);
    }
    EXPECT_TRUE(ui.toldAbout("Qmax"));
}

TEST_F(EdieTest, CornerRuleCountsATrajectoryThroughP2Once) {
    // Along the bottom side: entered at the left side (row 29, the probe's pixel below), the
    // run through P2 is side 2's first and is not counted again; it leaves at the right side.
    // This gives exactly what the same vehicle stopped higher up gives.
    measure(stopped(20));
    const std::string elsewhere = readout();
    const auto elsewhereRecord = records().back();
    measure(stopped(30));
    expectCrossings({{10, 29}, {85, 29}});
    EXPECT_EQ(readout(), elsewhere);
    EXPECT_EQ(readout(), "v = 0.0 km/hr, k = 53.3 veh/km, and q = 0.0 veh/hr");
    EXPECT_EQ(records().back(), elsewhereRecord);

    // Diagonally through P2 to the top: 24 rows and 24 columns (counted twice it would be 54
    // rows and 14 columns).
    measure(picture().rising(40));
    expectCrossings({{10, 29}, {34, 5}});
    EXPECT_EQ(readout(), "v = 3.0 km/hr, k = 17.1 veh/km, and q = 51.2 veh/hr");
    EXPECT_EQ(records().back(),
              " 1             3             17.0666666666667            51.2          96.25  "
              "       79.1012010022604 ");
}

TEST_F(EdieTest, CornerRuleCountsATrajectoryThroughP4Once) {
    // In at the bottom (59, 30), out through P4: side 3 counts it at P4, side 4 does not.
    // 25 rows, 26 columns.
    measure(picture().rising(90));
    expectCrossings({{59, 30}, {85, 5}});
    EXPECT_EQ(readout(), "v = 2.9 km/hr, k = 18.5 veh/km, and q = 53.3 veh/hr");
    EXPECT_EQ(records().back(),
              " 1             2.88461538461538            18.4888888888889            53.33333  "
              "    96.25         79.1012010022604 ");
}

TEST_F(EdieTest, PlatoonModeCountsSides2And4Only) {
    // The stopped vehicle crosses only sides 1 and 3; side 4 counts the exit near P4 itself.
    app::chooseMode(form, MenuId::mnuFollowPlatoon);
    form.waveSpeed = 0;  // a horizontal wave line: the rectangle's area
    measure(picture().rising(90).row(20, 0, 95));
    expectCrossings({{59, 30}, {84, 5}});
    EXPECT_EQ(readout(), "v = 3.0 km/hr, k = 17.8 veh/km, and q = 53.3 veh/hr");
    EXPECT_EQ(records().back(),
              " 1             3             17.7777777777778            53.33333      96.25  "
              "       79.1012010022604 ");
}

TEST_F(EdieTest, PlatoonAreaCases) {
    // A vertical trajectory crosses side 2 and side 4 at one column: T = 0, and the flow
    // q = rows * tf / 15000 / A shows the area A (before the scales) that each case takes.
    struct AreaCase {
        std::string name;
        std::array<float, 4> X, Y;
        double waveSpeed;
        int column;
        std::string readout;
    };
    const std::vector<AreaCase> cases = {
        // w = 0: (X3 - X2) (Y3 - Y1) = 75 * 25, 25 rows.
        {"horizontal wave line",
         {10, 10, 85, 85},
         {5, 30, 30, 5},
         0,
         50,
         "v = - km/hr, k = 0.0 veh/km, and q = 53.3 veh/hr"},
        // The band formula: S = 75, S' = 25 / w; on this rectangle A = 75 * 25 / 2.
        {"band",
         {10, 10, 85, 85},
         {5, 30, 30, 5},
         app::kDefaultWaveSpeedKmh,
         50,
         "v = - km/hr, k = 0.0 veh/km, and q = 106.7 veh/hr"},
        // s = 0 < 0.01: (X1 - X2) (Y3 - Y1) = 20 * 25; side 2 meets column 40 at row 15.
        {"flat first side",
         {30, 10, 85, 85},
         {5, 5, 30, 5},
         app::kDefaultWaveSpeedKmh,
         40,
         "v = - km/hr, k = 0.0 veh/km, and q = 80.0 veh/hr"},
        // s < 0 with X1 < X2: (X1 - X2) (Y3 - Y1) < 0, so k and v have no value.
        {"negative slope",
         {10, 12, 85, 85},
         {5, 30, 30, 5},
         app::kDefaultWaveSpeedKmh,
         50,
         "v = - km/hr, k = - veh/km, and q = 0.0 veh/hr"},
    };
    app::chooseMode(form, MenuId::mnuFollowPlatoon);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        region(c.X, c.Y);
        form.waveSpeed = c.waveSpeed;
        measure(picture().column(c.column, 0, 39), 2);
        EXPECT_EQ(readout(), c.readout);
    }
}

TEST_F(EdieTest, ClearsTheDrawingLayerFirstAndOutlinesOnlyForOp1) {
    form.XY2ok = true;
    measure_test::showOnPic0(form, picture());
    form.pic[0]->line(0, 17, 99, 17, 0);  // an earlier mark across the region
    int index = 0;
    gestures::EDIE(form, index, 2);
    EXPECT_EQ(readout(), "v = - km/hr, k = 0.0 veh/km, and q = 0.0 veh/hr");
    EXPECT_FALSE(form.XY2ok);
    EXPECT_EQ(form.pic[0]->image(), form.pic[0]->picture());  // op 2 draws nothing

    gestures::EDIE(form, index, 1);
    EXPECT_EQ(form.pic[0]->point(40, 30), 16711680);  // the blue outline of the copy mode
    EXPECT_EQ(form.pic[0]->point(40, 17), surface::kWhite);
}

TEST_F(EdieTest, RefusesImagesWithoutRegionOrPicture) {
    const auto refuse = [&](int image) {
        SCOPED_TRACE(image);
        form.XY2ok = true;
        form.text(TextId::Text3).text = "before";
        ui.statuses.clear();
        int index = image;
        gestures::EDIE(form, index, 1);
        EXPECT_EQ(readout(), "before");
        EXPECT_TRUE(form.XY2ok);
        EXPECT_TRUE(records().empty());
        EXPECT_EQ(form.measureCount, 0);
        EXPECT_EQ(ui.statuses.size(), 1u);
    };
    refuse(3);  // no picture slot yet
    form.ensureSlot(21);
    refuse(21);  // a slot, but no region slots
    refuse(-1);
}

}  // namespace
