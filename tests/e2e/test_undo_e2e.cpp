// SPDX-License-Identifier: MIT
// Edit > Undo through the script runner: Save Changes and Color Trajectories taken back step
// by step on a generated lane image, and an undo with nothing to take back told.
#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace undo_e2e {

using testing_support::TempDir;

// Drives the program with a script in a folder of its own and judges undo by comparing the
// pictures the script saved along the way. SetUp writes the image set first, run() puts the answer
// naming Open_all.txt ahead of the test's commands, and shot() loads a saved picture back once the
// script has ended.
class UndoE2E : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { testing_support::writeImageSet(dir.path(), 1, 120, 60, 60, 2); }
    e2e::ScriptRun run(const std::string& body) {
        return e2e::runScript(dir.path(),
                              "answer \"" + (dir / "Open_all.txt").string() + "\"\n" + body);
    }
    // A file that cannot be loaded gives a null QImage, and two null images compare equal; the
    // EXPECT_NE checks fail in that case.
    QImage shot(const std::string& name) {
        return QImage(QString::fromStdString((dir / name).string()));
    }
};

TEST_F(UndoE2E, TakesBackEachChangeForGoodInTurn) {
    const auto r =
        run("save pic(0) start.bmp\n"
            "menu mnuSquare\n"
            "drag pic(0) 10 10 50 40\n"
            "click Command1\n"
            "save pic(0) saved.bmp\n"
            "drag pic(0) 5 5 110 55\n"
            "menu mnuColorTrajectories\n"
            "save pic(0) coloured.bmp\n"
            "menu mnuUndo\n"
            "save pic(0) undo1.bmp\n"
            "menu mnuUndo\n"
            "save pic(0) undo2.bmp\n"
            "menu mnuUndo\n");
    // Two changes meet three undos, yet the exit code stays 0: the surplus undo is only reported
    // as a status in err.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(shot("saved.bmp"), shot("start.bmp"));
    EXPECT_NE(shot("coloured.bmp"), shot("saved.bmp"));
    EXPECT_EQ(shot("undo1.bmp"), shot("saved.bmp"));
    EXPECT_EQ(shot("undo2.bmp"), shot("start.bmp"));
    EXPECT_NE(r.err.find("status: Undo: there is no change of a lane image to undo."),
              std::string::npos)
        << r.err;
}

TEST_F(UndoE2E, APlatoonBatchUnderPermanentChangesIsOneStep) {
    const auto r =
        run("save pic(0) start.bmp\n"
            "check Check1\n"
            "release pic(0) 20 50\n"
            "save pic(0) batch.bmp\n"
            "menu mnuUndo\n"
            "save pic(0) undone.bmp\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Without a visible change here, the comparison after the undo would pass trivially.
    EXPECT_NE(shot("batch.bmp"), shot("start.bmp"));
    EXPECT_EQ(shot("undone.bmp"), shot("start.bmp"));
}

}  // namespace undo_e2e
