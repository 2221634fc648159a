// SPDX-License-Identifier: MIT
// The program driven through its script runner on a generated two-lane set.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace {

using e2e::runScript;
using testing_support::TempDir;

// Runs the program on a small generated set and compares the lines it prints, its error text, its
// exit code and the files it leaves. SetUp writes a new set into the test's own folder, so no test
// sees another's log or pictures. A script that needs the set begins by answering the opening
// dialog with list(); the others cancel it or leave it unanswered. Expected values stand in the
// order of the script's print commands, so the two must be changed together.
class FoundationE2E : public ::testing::Test {
protected:
    TempDir dir;
    // Two lanes of 300 x 100 pixels, L = 500 m and T = 15 min; the scales and sizes expected below
    // follow from these numbers.
    void SetUp() override { testing_support::writeImageSet(dir.path(), 2, 300, 100, 500, 15); }
    // Quoted because the folder's path may hold spaces, which would otherwise split the answer.
    std::string list() const { return "\"" + (dir / "Open_all.txt").string() + "\""; }
};

// The scales count 4 pixels more than the picture has each way: tf = 300 + 4 = 304 and xf = (100 +
// 4) * 15 / 500 = 3.12. With two lanes pic(0) and pic(1) are in use, so pic(2) is hidden.
TEST_F(FoundationE2E, OpensTheSetAndShowsItsState) {
    auto run =
        runScript(dir.path(), "answer " + list() +
                                  "\n"
                                  "print ML\nprint tf\nprint xf\nprint ActivePic\n"
                                  "print Text1(0)\nprint NotLoadedYet\nprint pic(2).Visible\n"
                                  "print mnuFollowPlatoon\nprint Label4\nprint Text2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {"2", "304", "3.12", "0",      "1",
                                               "0", "0",   "1",    "Label4", "2"};
    EXPECT_EQ(run.out, expected);
    // Opening a set writes only the heading, ended by CR LF; rows come with measurements.
    EXPECT_EQ(testing_support::readText(dir / "Edie.txt"),
              " Lane         Speed         Density       Flow          X1\r\n");
}

// Choosing mnuSquare takes the mark off mnuFollowPlatoon, which is on after opening. Stepping box
// 0 down moves from picture 0 to picture 1. The typed 2 joins the text already in the box to make
// 52, and the step up then treats that as a number and gives 53.
TEST_F(FoundationE2E, ModesSteppersNavigationAndScrolling) {
    auto run =
        runScript(dir.path(), "answer " + list() +
                                  "\n"
                                  "menu mnuSquare\nprint PointerMode\nprint mnuFollowPlatoon\n"
                                  "step 0 down\nprint ActivePic\nprint pic(1).Visible\n"
                                  "keys Text1(6) 2\nprint Text1(6)\n"
                                  "step 6 up\nprint Text1(6)\n"
                                  "scroll HScroll3 15000\nprint pic(0).Left\n"
                                  "print HScroll3.SmallChange\n"
                                  "check Check1\nprint Command1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {"mnuSquare", "0",     "1",  "1", "52",
                                               "53",        "-2280", "46", "0"};
    EXPECT_EQ(run.out, expected);
}

// The mask drops the alpha byte, so only the colour is compared. Row 99 is the last of the 100
// rows, where the picture has a black pixel in column 0; (5, 5) is background.
TEST_F(FoundationE2E, SaveWritesTheShownPicture) {
    auto run = runScript(dir.path(), "answer " + list() + "\nsave pic(1) shown.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage saved(QString::fromStdString((dir / "shown.png").string()));
    ASSERT_EQ(saved.width(), 300);
    EXPECT_EQ(saved.pixel(0, 99) & 0xffffff, 0u);
    EXPECT_EQ(saved.pixel(5, 5) & 0xffffff, 0xffffffu);
}

TEST_F(FoundationE2E, ScriptErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Each script starts with `cancel`, so the faulty command is reached with no set open.
    const Case cases[] = {
        {"cancel\nfrobnicate\n", "script:2: unknown command \"frobnicate\""},
        {"cancel\n\n# note\nprint nothing\n", "script:4: unknown name \"nothing\""},
        {"cancel\ntype Text9 1\n", "script:2: unknown text box \"Text9\""},
        {"cancel\npress pic(0) 1x 2\n", "script:2: malformed number \"1x\""},
        {"cancel\nmenu mnuNothing\n", "script:2: unknown menu entry \"mnuNothing\""},
        {"cancel\npress pic(7) 1 2\n", "script:2: no picture \"pic(7)\""},
    };
    for (const auto& c : cases) {
        auto run = runScript(dir.path(), c.script);
        // Code 2 tells a script error from a normal end (0) and from a crash or timeout (-1).
        EXPECT_EQ(run.exitCode, 2) << c.script;
        // Looks for the message anywhere in the error text, since other lines may stand around it.
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// A cancelled dialog is no error: the script goes on, exits with 0 and finds no lanes, and only
// the error text tells of it.
TEST_F(FoundationE2E, DialogWithoutAnswerIsCancelledAndSaid) {
    auto run = runScript(dir.path(), "print ML\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::vector<std::string>{"0"});
    EXPECT_NE(run.err.find("no answer queued, cancelled"), std::string::npos);
}

// The print after mnuExit must not run, so an empty output shows that the session ended there.
TEST_F(FoundationE2E, FileExitEndsTheSession) {
    auto run = runScript(dir.path(), "answer " + list() + "\nmenu mnuExit\nprint ML\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
}

}  // namespace

namespace {

// Every form-level value a script can print, with the values a fresh set shows for some.
TEST_F(FoundationE2E, PrintKnowsEveryFormLevelValue) {
    // The order matters, because value() below finds a result by its name's position here. Arrays
    // are read at spread indexes, such as crossPoints(0) and crossPoints(200). An unknown name
    // ends the script with code 2, so exit code 0 shows that every name is known.
    const std::vector<std::string> names = {"ML",
                                            "ActivePic",
                                            "NotLoadedYet",
                                            "imageFiles(0)",
                                            "imageFiles(22)",
                                            "segLength",
                                            "tf",
                                            "xf",
                                            "currentDir",
                                            "MaxW",
                                            "MaxH",
                                            "X1(0)",
                                            "Y1(20)",
                                            "X2(3)",
                                            "Y2(3)",
                                            "X3(3)",
                                            "Y3(3)",
                                            "X4(3)",
                                            "Y4(3)",
                                            "PointerMode",
                                            "plotSpeedsInLine",
                                            "plotEtaInLine",
                                            "pickColor",
                                            "circleDiameter",
                                            "XY2ok",
                                            "gestureOn",
                                            "stepperLast(0)",
                                            "stepperLast(10)",
                                            "waveSpeed",
                                            "waveSlope",
                                            "seriesNumber",
                                            "iClicks_save",
                                            "connectQK",
                                            "measureCount",
                                            "qkSize",
                                            "Fscroll",
                                            "lastVScroll",
                                            "formWidth",
                                            "formHeight",
                                            "lastV",
                                            "lastK",
                                            "lastQ",
                                            "lastSpeed",
                                            "crossPoints(0)",
                                            "crossPoints(200)",
                                            "areaColor",
                                            "nAreas",
                                            "areaIndex",
                                            "areaX1(0)",
                                            "areaY4(150)",
                                            "qkWidth",
                                            "qkHeight",
                                            "qkX0(0)",
                                            "qkX0(22)",
                                            "qkY0(0)",
                                            "qkY0(22)",
                                            "Qmax",
                                            "Kjam",
                                            "lastQKPoint",
                                            "lastQKSeries",
                                            "qkDragOn",
                                            "qkDragX",
                                            "qkDragY",
                                            "qkOffX",
                                            "qkOffY"};
    std::string script = "answer " + list() + "\n";
    // These prints come before any gesture, so they show the values of a freshly opened set.
    for (const std::string& n : names) script += "print " + n + "\n";
    // A square leaves its crossings and its point on the q-k diagram.
    script +=
        "menu mnuSquare\ndrag pic(0) 20 10 200 80\nprint gestureOn\nprint crossPoints(1)\n"
        "print lastQKPoint\nprint MaxW\nprint Qmax\nprint Kjam\nprint qkWidth\nprint qkX0(0)\n";
    auto run = runScript(dir.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One line per name plus the eight prints after the square. A print giving no line or two
    // would shift every later value, so this is checked before any lookup.
    ASSERT_EQ(run.out.size(), names.size() + 8);
    // The name must be in the list: for another, the index would be names.size(), which is the
    // first line printed after the square.
    auto value = [&](const std::string& name) {
        return run.out[std::find(names.begin(), names.end(), name) - names.begin()];
    };
    EXPECT_EQ(value("Qmax"), "3500");
    EXPECT_EQ(value("Kjam"), "160");
    EXPECT_EQ(value("qkWidth"), "200");  // 20 x qkSize
    EXPECT_EQ(value("gestureOn"), "0");
    EXPECT_EQ(value("MaxW"), "0");
    EXPECT_EQ(value("qkDragOn"), "0");
    // Wave speed in km/h becomes metres per minute, then rows per column: 19.7624 * 1000 / 60 =
    // 329.37, and times 3.12 / 304 gives about 3.38.
    EXPECT_NEAR(std::stod(value("waveSlope")), 19.7624 * 1000 / 60 * 3.12 / 304, 1e-12);
    // The last eight lines, in print order from gestureOn to qkX0(0). Only the first three are
    // compared; for the others it is enough that they print.
    const std::vector<std::string> after(run.out.end() - 8, run.out.end());
    // The drag includes its release, so no gesture is left open.
    EXPECT_EQ(after[0], "0");
    EXPECT_NE(after[1], "0 0");  // a crossing of the square's sides
    EXPECT_NE(after[2], "0 0");  // the point drawn
}

}  // namespace
