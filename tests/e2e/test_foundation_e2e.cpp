// SPDX-License-Identifier: MIT
// The program driven through its script runner on a generated two-lane set.
#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace {

using e2e::runScript;
using testing_support::TempDir;

class FoundationE2E : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { testing_support::writeImageSet(dir.path(), 2, 300, 100, 500, 15); }
    std::string list() const { return "\"" + (dir / "Open_all.txt").string() + "\""; }
};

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
    EXPECT_EQ(testing_support::readText(dir / "Edie.txt"),
              " Lane         Speed         Density       Flow          X1\r\n");
}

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
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST_F(FoundationE2E, DialogWithoutAnswerIsCancelledAndSaid) {
    auto run = runScript(dir.path(), "print ML\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::vector<std::string>{"0"});
    EXPECT_NE(run.err.find("no answer queued, cancelled"), std::string::npos);
}

TEST_F(FoundationE2E, FileExitEndsTheSession) {
    auto run = runScript(dir.path(), "answer " + list() + "\nmenu mnuExit\nprint ML\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
}

}  // namespace
