// SPDX-License-Identifier: MIT
// The program driven through a script: a square measured on the lane image and the same
// square drawn on its zoom view give the same readout and the same log record, the pointer
// readouts agree, and a double click brings the lane image back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_script.h"
#include "export_lane.h"
#include "support/image_set_fixture.h"

namespace {

using testing_support::TempDir;

// One lane of 116 x 76 pixels, T = 2 min and L = 80 m: a pixel a second and a metre. Zooming
// the 32 x 32 square from (40, 20) with the start-up factor 2 stretches it by the axes,
// 2 x 62 / 31 = 4 view pixels a lane pixel both ways, with column 40 at view column 30 and
// row 51 at the time axis, row 94: lane (X, Y) lies at view (4 X - 130, 4 Y - 110).
class ZoomE2E : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        export_test::Lane lane(116, 76);
        for (int c : {90, 100, 110}) lane.run(c - 75, 75, 1, -1, 76);  // y = c - x
        lane.run(0, 56, 2, -1, 57).run(1, 56, 2, -1, 57);              // one row every 2 s
        lane.image().save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP");
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n80\n2\n");
    }
    std::vector<std::string> logLines() const {
        const std::string text = testing_support::readText(dir / "Edie.txt");
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
};

TEST_F(ZoomE2E, SquareOnTheZoomViewMeasuresLikeTheLaneImage) {
    const auto run = e2e::runScript(dir.path(), "answer \"" + (dir / "Open_all.txt").string() +
                                                    "\"\n"
                                                    "menu mnuSquare\n"
                                                    "drag pic(0) 44 30 62 48\n"
                                                    "print Text3\n"
                                                    "move pic(0) 47 33 none\n"
                                                    "print Label4\n"
                                                    "drag pic(0) 40 20 71 51\n"
                                                    "menu mnuZoom\n"
                                                    "print Text2\n"
                                                    "print ActivePic\n"
                                                    "print pic(1).Width\n"
                                                    "move pic(1) 58 22 none\n"
                                                    "print Label4\n"
                                                    "drag pic(1) 46 10 118 82\n"
                                                    "print Text3\n"
                                                    "dblclick pic(1)\n"
                                                    "print ActivePic\n"
                                                    "print pic(0).Visible\n"
                                                    "print pic(1).Visible\n"
                                                    "print X1(0)\n"
                                                    "print X3(0)\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), 12u) << run.err;
    EXPECT_NE(run.out[0].find("veh/km"), std::string::npos) << run.out[0];
    EXPECT_EQ(run.out[6], run.out[0]) << "the same readout";
    EXPECT_EQ(run.out[5], run.out[1]) << "the same pointer readout";
    EXPECT_NE(run.out[1].find("xPix = 47|"), std::string::npos) << run.out[1];
    EXPECT_EQ(run.out[2], "2");
    EXPECT_EQ(run.out[3], "1") << "the zoom view is shown";
    EXPECT_EQ(run.out[4], "1960") << "2 x 15 x (32 + 30) + 100 window units";
    EXPECT_EQ(run.out[7], "0") << "back on the lane image";
    EXPECT_EQ(run.out[8], "1");
    EXPECT_EQ(run.out[9], "0");
    EXPECT_EQ(run.out[10], "44") << "the view's last region carried back in lane columns";
    EXPECT_EQ(run.out[11], "62");

    const std::vector<std::string> log = logLines();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[1], "**NEW SQUARE:**");
    EXPECT_EQ(log[6], log[2]) << "the zoom view's record is the lane image's";
    EXPECT_NE(log[2], log[4]);
}

// The same line drawn on the lane image and on its zoom view has the same speed, during the
// drag and after the release, and the same time span.
TEST_F(ZoomE2E, LineOnTheZoomViewHasTheLaneImagesSpeed) {
    const auto run = e2e::runScript(dir.path(), "answer \"" + (dir / "Open_all.txt").string() +
                                                    "\"\n"
                                                    "menu mnuSquare\n"
                                                    "drag pic(0) 40 20 71 51\n"
                                                    "menu mnuLine\n"
                                                    "press pic(0) 44 30\nmove pic(0) 62 48\n"
                                                    "print Text3\nrelease pic(0) 62 48\n"
                                                    "print waveSpeed\n"
                                                    "menu mnuSquare\n"
                                                    "drag pic(0) 40 20 71 51\n"
                                                    "menu mnuZoom\nmenu mnuLine\n"
                                                    "press pic(1) 46 10\nmove pic(1) 118 82\n"
                                                    "print Text3\nrelease pic(1) 118 82\n"
                                                    "print waveSpeed\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), 4u) << run.err;
    EXPECT_NE(run.out[0].find("line v = -3.60 km/hr"), std::string::npos) << run.out[0];
    EXPECT_EQ(run.out[2], run.out[0]) << "the same speed during the drag";
    EXPECT_EQ(run.out[3], run.out[1]) << "and after the release";
}

}  // namespace
