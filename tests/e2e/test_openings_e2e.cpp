// SPDX-License-Identifier: MIT
// What an opening leaves above its lane images: the zoom view without a picture, and the
// slots of a larger set opened before blank, so no image number shows a picture of another
// set or measures through the zoom of another opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string opening(const fs::path& list) {
    return "answer \"" + list.string() + "\"\n";
}

// Pixels of a saved picture that are not white.
int ink(const fs::path& file) {
    const QImage image(QString::fromStdString(file.string()));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff) ++n;
    return n;
}

class OpeningsE2E : public ::testing::Test {
protected:
    TempDir dir;
    fs::path folder(const std::string& name) {
        fs::create_directories(dir / name);
        return dir / name;
    }
};

// Five lanes, then three: image numbers 4 (now the zoom view) and 5 show nothing.
TEST_F(OpeningsE2E, SmallerSetLeavesNoLaneOfTheLargerOne) {
    testing_support::writeImageSet(folder("five"), 5, 200, 80, 500, 15);
    testing_support::writeImageSet(folder("three"), 3, 200, 80, 500, 15);
    const auto run = e2e::runScript(
        dir.path(), opening(dir / "five" / "Open_all.txt") + "type Text1(0) 4\n" +
                        "save pic(3) before4.bmp\nsave pic(4) before5.bmp\n" +
                        opening(dir / "three" / "Open_all.txt") + "menu mnuOpen\n" +
                        "print ML\ntype Text1(0) 4\nprint ActivePic\nprint pic(3).Visible\n" +
                        "save pic(3) after4.bmp\ntype Text1(0) 5\nsave pic(4) after5.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (std::vector<std::string>{"3", "3", "1"}));
    EXPECT_GT(ink(dir / "before4.bmp"), 0);
    EXPECT_GT(ink(dir / "before5.bmp"), 0);
    EXPECT_EQ(ink(dir / "after4.bmp"), 0);
    EXPECT_EQ(ink(dir / "after5.bmp"), 0);
}

// A zoom, then the set opened again (a list, or a single bitmap): the zoom view is empty and
// a pointer on it is no longer taken through the old zoom's stretch.
TEST_F(OpeningsE2E, OpeningEmptiesTheZoomView) {
    testing_support::writeImageSet(folder("set"), 1, 200, 80, 500, 15);
    for (const std::string& again : {std::string("Open_all.txt"), std::string("lane1.bmp")}) {
        SCOPED_TRACE(again);
        const auto run = e2e::runScript(
            dir.path(), opening(dir / "set" / "Open_all.txt") +
                            "menu mnuSquare\ndrag pic(0) 40 20 100 60\nmenu mnuZoom\n" +
                            "print ActivePic\nsave pic(1) zoomed.bmp\nmove pic(1) 58 22 none\n" +
                            "print Label4\n" + opening(dir / "set" / again) + "menu mnuOpen\n" +
                            "type Text1(0) 2\nsave pic(1) reopened.bmp\n" +
                            "move pic(1) 58 22 none\nprint Label4\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.out.size(), 3u) << run.err;
        EXPECT_EQ(run.out[0], "1") << "the zoom view is shown";
        EXPECT_EQ(run.out[1].find("xPix = 58|"), std::string::npos) << "taken to lane pixels";
        EXPECT_NE(run.out[2].find("xPix = 58|yPix = 22"), std::string::npos) << run.out[2];
        EXPECT_GT(ink(dir / "zoomed.bmp"), 0);
        EXPECT_EQ(ink(dir / "reopened.bmp"), 0);
    }
}

}  // namespace
