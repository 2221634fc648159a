// SPDX-License-Identifier: MIT
// Every way back from the zoom view to the lane image (the image-number box, its stepper, the
// double click) takes the view's region columns back to lane pixels, so the context-menu
// commands that read the region afterwards act on the region the user drew.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/run_script.h"
#include "export_lane.h"
#include "support/image_set_fixture.h"

namespace {

using testing_support::TempDir;

// 300 x 100 pixels, T = 5 min, L = 100 m: a pixel a second and a metre. Vehicles rising one
// row a column, one every 20 columns.
struct WayBack {
    const char* name;
    const char* step;
};
void PrintTo(const WayBack& w, std::ostream* os) {
    *os << w.step;
}

class ZoomWayBackE2E : public ::testing::TestWithParam<WayBack> {
protected:
    TempDir dir;
    void SetUp() override {
        export_test::Lane lane(300, 100);
        for (int c = 20; c <= 400; c += 20) lane.run(c - 99, 99, 1, -1, 100);  // y = c - x
        lane.image().save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP");
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n100\n5\n");
    }
    e2e::ScriptRun run(const std::string& body) {
        return e2e::runScript(dir.path(), "answer \"" + (dir / "Open_all.txt").string() +
                                              "\"\nmenu mnuSquare\ndrag pic(0) 50 20 200 80\n" +
                                              body);
    }
    int polylines() const {
        const std::string svg = testing_support::readText(dir / "traj.svg");
        int n = 0;
        for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
             at = svg.find("<polyline", at + 1))
            ++n;
        return n;
    }
};

TEST_P(ZoomWayBackE2E, RegionReturnsInLanePixels) {
    const auto direct = run("menu mnuToVector\n");
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    const int exported = polylines();
    ASSERT_GT(exported, 0);

    const auto back = run(std::string("menu mnuZoom\nprint X1(1)\n") + GetParam().step +
                          "\nprint ActivePic\nprint X1(0)\nprint X2(0)\nprint X3(0)\n"
                          "print X4(0)\nmenu mnuToVector\n");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    ASSERT_EQ(back.out.size(), 6u) << back.err;
    EXPECT_EQ(back.out[0], "30") << "the view's region is in view columns";
    EXPECT_EQ(back.out[1], "0") << "back on the lane image";
    EXPECT_EQ(back.out[2], "50");
    EXPECT_EQ(back.out[3], "50");
    EXPECT_EQ(back.out[4], "200");
    EXPECT_EQ(back.out[5], "200");
    EXPECT_EQ(polylines(), exported);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ZoomWayBackE2E,
                         ::testing::Values(WayBack{"ImageNumber", "type Text1(0) 1"},
                                           WayBack{"StepperDown", "step 0 down"},
                                           WayBack{"StepperUp", "step 0 up"},
                                           WayBack{"DoubleClick", "dblclick pic(1)"}),
                         [](const ::testing::TestParamInfo<WayBack>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
