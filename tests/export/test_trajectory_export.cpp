// SPDX-License-Identifier: MIT
// To&Vector and traj2txt on a tiny lane image, byte for byte, and what they do when they are
// cancelled or cannot write.
//
// The image is 40 x 30 pixels. Vehicle A climbs one row a column from (5, 25) to (15, 15);
// vehicle B stands at row 25 from column 18 to 20 and then climbs column 20 to row 17. The
// walk along row 25 meets A at 5, B at 18 and B again at 20 (its run is 3 pixels wide, the walk
// goes on 2 columns further), then nothing up to column 30.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QImage>

#include "export/exports.h"
#include "export/trajectory_starts.h"
#include "export_lane.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::TextId;
using testing_support::FakeUi;
using testing_support::readText;
using testing_support::TempDir;

namespace fs = std::filesystem;

class TrajectoryExportTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;

    void SetUp() override {
        form.currentDir = dir.path();
        form.ML = 1;
        form.ActivePic = 0;
        export_test::Lane lane(40, 30);
        lane.run(5, 25, 1, -1, 11).run(18, 25, 1, 0, 3).run(20, 24, 0, -1, 8);
        export_test::show(form, lane);
        // The box: corners 1 and 3 for To&Vector, 1 and 2 for traj2txt.
        export_test::setRegion(form, 0, {2, 30, 30, 30}, {5, 25, 25, 5});
    }
    // One pixel a second and a metre; samples every 10 iterations.
    void pixelScales() {
        form.tf = 900;
        form.xf = 15;
        form.segLength = 100;
    }
    // tf = 1204 and xf = 20 on a 500-metre segment; 3.74 s are 5 columns, a sample every 5.
    void roundingScales() {
        form.tf = 1204;
        form.xf = 20;
        form.segLength = 500;
        form.text(TextId::Text1_3).text = "3.74";
    }
    std::string file(const std::string& name) const { return readText(dir / name); }
    bool exists(const std::string& name) const { return fs::exists(dir / name); }
};

TEST_F(TrajectoryExportTest, SvgFilesByteForByte) {
    pixelScales();
    exporting::mnuToVector_Click(form);
    const std::string black = "<polyline style=\"fill:none; stroke: black; stroke-width: .3;\"";
    const std::string red =
        "<polyline style=\"fill:none; stroke-dasharray: 1,1; stroke: red; stroke-width: .5;\"";
    const std::string head = "<svg viewBox=\"0 0 500 300\">\r\n";
    const std::string lines[] = {" points=\"5,25 5,25 15,15 \"/> \r\n",
                                 " points=\"18,25 18,25 20,17 \"/> \r\n",
                                 " points=\"20,25 20,25 \"/> \r\n"};
    std::string wantBlack = head, wantRed = head;
    for (const auto& l : lines) {
        wantBlack += black + l;
        wantRed += red + l;
    }
    EXPECT_EQ(file("traj.svg"), wantBlack + "</svg>\r\n");
    EXPECT_EQ(file("traj1.svg"), wantRed + "</svg>\r\n");
    EXPECT_FALSE(exists("traj.svg.part"));
    // The traces stay painted on the drawing layer only.
    EXPECT_NE(form.pic[0]->pixelAt(10, 20), surface::kBlack);
    EXPECT_EQ(form.pic[0]->picture().pixel(10, 20) & 0xffffff, 0u);
}

TEST_F(TrajectoryExportTest, SvgOfABoxWithoutTrajectoriesHasHeadAndTailOnly) {
    pixelScales();
    export_test::setRegion(form, 0, {30, 30, 2, 2}, {25, 25, 5, 5});  // any corner order
    exporting::mnuToVector_Click(form);
    EXPECT_NE(file("traj.svg").find("points=\"5,25 5,25 15,15 \""), std::string::npos);
    export_test::setRegion(form, 0, {22, 22, 39, 39}, {5, 25, 25, 5});
    exporting::mnuToVector_Click(form);
    EXPECT_EQ(file("traj.svg"), "<svg viewBox=\"0 0 500 300\">\r\n</svg>\r\n");
    EXPECT_EQ(file("traj1.svg"), "<svg viewBox=\"0 0 500 300\">\r\n</svg>\r\n");
}

// A box whose bottom edge lies on the frame's border (rows 30 and 31 of a 30-row picture, or
// row -1) starts no trace there: outside the picture every pixel reads as ink.
TEST_F(TrajectoryExportTest, BoxWithItsBottomEdgeOffThePictureStartsNoTrace) {
    pixelScales();
    for (const float bottom : {30.0f, 31.0f, -1.0f}) {
        export_test::setRegion(form, 0, {2, 2, 30, 30}, {-2, bottom, bottom, -2});
        exporting::mnuToVector_Click(form);
        EXPECT_EQ(file("traj.svg"), "<svg viewBox=\"0 0 500 300\">\r\n</svg>\r\n") << bottom;
    }
}

TEST_F(TrajectoryExportTest, MathematicaFormByteForByte) {
    roundingScales();
    ui.answers = {"1"};
    exporting::mnuTrajToTxt_Click(form);
    // Column 5 is 3.7375 s, row 25 is 481.25 m; samples every 5 iterations.
    EXPECT_EQ(file("traj.txt"),
              "data={{3.74,481.25}, {3.74,481.25}, {7.48,485}, {11.21,488.75}};\r\n"
              "data={{13.46,481.25}, {13.46,481.25}, {14.95,483.5}, {14.95,487.25}};\r\n"
              "data={{14.95,481.25}, {14.95,481.25}, {14.95,485}};\r\n");
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"Output Format"}));
    EXPECT_FALSE(exists("traj_0.txt"));
}

TEST_F(TrajectoryExportTest, ColumnsFormOneFilePerTrajectory) {
    roundingScales();
    for (const std::string answer : {"2", "7"}) {
        fs::remove(dir / "traj_1.txt");
        ui.answers = {answer};
        exporting::mnuTrajToTxt_Click(form);
        EXPECT_EQ(file("traj_0.txt"),
                  " 3.74          481.25 \r\n"
                  " 3.74          481.25 \r\n"
                  " 7.48          485 \r\n"
                  " 11.21         488.75 \r\n")
            << answer;
        EXPECT_EQ(file("traj_1.txt"),
                  " 13.46         481.25 \r\n"
                  " 13.46         481.25 \r\n"
                  " 14.95         483.5 \r\n"
                  " 14.95         487.25 \r\n");
        EXPECT_EQ(file("traj_2.txt"),
                  " 14.95         481.25 \r\n"
                  " 14.95         481.25 \r\n"
                  " 14.95         485 \r\n");
        EXPECT_FALSE(exists("traj_3.txt"));
        EXPECT_FALSE(exists("traj.txt"));
    }
}

TEST_F(TrajectoryExportTest, EmptyBoxGivesAnEmptyListAndNoColumnFiles) {
    roundingScales();
    export_test::setSquare(form, 0, 2, 5, 30, 25);  // corners 1 and 2 share a column
    ui.answers = {"1"};
    exporting::mnuTrajToTxt_Click(form);
    EXPECT_TRUE(exists("traj.txt"));
    EXPECT_EQ(file("traj.txt"), "");
    ui.answers = {"2"};
    exporting::mnuTrajToTxt_Click(form);
    EXPECT_FALSE(exists("traj_0.txt"));
}

TEST_F(TrajectoryExportTest, CancelledOrNonNumericAnswerExportsNothing) {
    roundingScales();
    struct Case {
        std::optional<std::string> answer;
        std::string told;
    } cases[] = {{std::nullopt, "cancelled"},
                 {"", "\"\" is not a number"},
                 {"Columns", "\"Columns\" is not a number"}};
    for (const auto& c : cases) {
        ui.statuses.clear();
        ui.answers = {c.answer};
        exporting::mnuTrajToTxt_Click(form);
        EXPECT_TRUE(ui.toldAbout(c.told)) << c.told;
        EXPECT_TRUE(ui.toldAbout("nothing is exported")) << c.told;
        EXPECT_TRUE(fs::is_empty(dir.path())) << c.told;
    }
}

TEST_F(TrajectoryExportTest, FileThatCannotBeCreatedIsToldAndLeavesNothing) {
    pixelScales();
    // A folder where traj1.svg should go: the rename fails once everything is written.
    fs::create_directory(dir / "traj1.svg");
    exporting::mnuToVector_Click(form);
    EXPECT_TRUE(ui.toldAbout("traj1.svg"));
    EXPECT_FALSE(exists("traj1.svg.part"));
    EXPECT_TRUE(fs::is_directory(dir / "traj1.svg"));

    // A current folder that does not exist: nothing can be created at all.
    ui.statuses.clear();
    form.currentDir = dir / "gone";
    ui.answers = {"1"};
    exporting::mnuTrajToTxt_Click(form);
    EXPECT_TRUE(ui.toldAbout("cannot create \"traj.txt\""));
    ui.answers = {"2"};
    exporting::mnuTrajToTxt_Click(form);
    EXPECT_TRUE(ui.toldAbout("cannot create \"traj_0.txt\""));
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

// A box reaching far beyond the picture starts traces only at the trajectories the picture
// holds: outside it every pixel reads as ink.
TEST(TrajectoryStarts, OnlyTheEdgeOverThePictureIsWalked) {
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x : {5, 20, 33}) image.setPixel(x, 9, qRgb(0, 0, 0));
    surface::Surface s;
    s.setPicture(image);
    s.setScaleMode(surface::ScaleMode::Pixels);
    std::vector<double> starts;
    exporting::forEachStart(s, exporting::spannedBy(-1e9, 0, 1e9, 9), [&](double x) {
        starts.push_back(x);
        return true;
    });
    EXPECT_EQ(starts, (std::vector<double>{5, 20, 33}));
}

}  // namespace
