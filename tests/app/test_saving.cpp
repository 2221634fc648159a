// SPDX-License-Identifier: MIT
// Permanent changes, "Save Changes", "Clear all" and File/Save.
#include <gtest/gtest.h>

#include <QImage>

#include "app/image_set.h"
#include "app/saving.h"
#include "events/events.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::TextId;
using testing_support::FakeUi;
using testing_support::TempDir;

// Drives the saving commands through setText, buttonClick and menuClick, then reads the written
// files back from a temporary folder. SetUp writes and opens a two-lane set for each test, so
// form.pic[0] and form.pic[1] hold lanes 1 and 2. The tests turn on the difference between a mark
// on a surface's drawing layer, which a clear removes and File/Save leaves out, and a mark that
// has been made permanent.
class SavingTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;

    void SetUp() override {
        testing_support::writeImageSet(dir.path(), 2, 30, 20, 500, 15);
        app::openChosenFile(form, dir / "Open_all.txt");
    }
    // A missing or unreadable file gives a null image, so isNull() also tells whether the file was
    // written.
    QImage read(const std::string& name) {
        return QImage(QString::fromStdString((dir / name).string()));
    }
};

TEST_F(SavingTest, SaveChangesMakesMarksPermanentAndWritesTheActiveImage) {
    // The box counts lanes from 1, the pic array from 0: "2" selects pic[1].
    app::setText(form, TextId::Text1_0, "2");
    form.pic[1]->pset(5, 5, 255);  // a red mark on the drawing layer
    app::buttonClick(form, app::ButtonId::Command1);
    EXPECT_EQ(form.measureCount, 1);
    EXPECT_EQ(form.iClicks_save, 2);
    QImage saved = read("2 Lane_save.bmp");
    ASSERT_FALSE(saved.isNull());
    // Surface colours keep red in the low byte (255), QImage pixels keep it in the third, so the
    // same red reads back as 0xff0000 once alpha is masked off.
    EXPECT_EQ(saved.pixel(5, 5) & 0xffffff, 0xff0000u);
    // cls empties the drawing layer; a mark still there afterwards belongs to the picture.
    form.pic[1]->cls();
    EXPECT_EQ(form.pic[1]->point(5, 5), 255);  // permanent now
}

TEST_F(SavingTest, FileSaveNamesFollowTheStatusLineAndSkipUnkeptMarks) {
    form.pic[0]->pset(3, 3, 0);  // not made permanent: not saved
    app::menuClick(form, app::MenuId::mnuSave);
    QImage first = read("Text3_Lane_1.bmp");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixel(3, 3) & 0xffffff, 0xffffffu);
    EXPECT_FALSE(read("Text3_Lane_2.bmp").isNull());

    // With an empty status line the names fall back to the lane number and "Lane".
    app::setText(form, TextId::Text3, "");
    app::menuClick(form, app::MenuId::mnuSave);
    EXPECT_FALSE(read("1 Lane.bmp").isNull());
    EXPECT_FALSE(read("2 Lane.bmp").isNull());
    // Each save says what it wrote; the text change between them, which says nothing, clears
    // the first note.
    const std::string folder = form.currentDir.string();
    EXPECT_EQ(
        ui.statuses,
        (std::vector<std::string>{
            "File/Save: wrote 2 lane images to '" + folder +
                "' (Text3_Lane_1.bmp to Text3_Lane_2.bmp).",
            "", "File/Save: wrote 2 lane images to '" + folder + "' (1 Lane.bmp to 2 Lane.bmp)."}));
}

TEST_F(SavingTest, StatusLineWithSeparatorsStaysInTheFolder) {
    app::setText(form, TextId::Text3, "v = 1.0 km/hr, k = 2.0 veh\\km: \"a*b?\" <c|d>\t");
    app::menuClick(form, app::MenuId::mnuSave);
    // Each separator, quote, wildcard and tab becomes one underscore, while blanks, dots, commas
    // and "=" stay: "<c|d>" and the tab give "_c_d__", then "_Lane_1.bmp" follows.
    EXPECT_FALSE(read("v = 1.0 km_hr, k = 2.0 veh_km_ _a_b__ _c_d___Lane_1.bmp").isNull());
    EXPECT_TRUE(ui.toldAbout("cannot stand in a file name"));
}

TEST_F(SavingTest, BackupFolderGetsACopyAndAMissingOneIsTold) {
    TempDir backup;
    // The setting is read when a save runs, so changing it between two saves is enough.
    form.settings->setValue(app::kBackupFolderKey, backup.path().string());
    app::menuClick(form, app::MenuId::mnuSave);
    EXPECT_TRUE(std::filesystem::exists(backup / "Text3_Lane_2.bmp"));
    form.settings->setValue(app::kBackupFolderKey, (backup / "gone").string());
    app::menuClick(form, app::MenuId::mnuSave);
    EXPECT_TRUE(ui.toldAbout("backup copy"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Text3_Lane_1.bmp"));  // written first
}

TEST_F(SavingTest, ClearAllDropsUnkeptPointsOfTheDiagram) {
    surface::Surface& diagram = *form.picLg[0];
    diagram.setAutoRedraw(true);
    diagram.pset(2, 2, 0);  // kept
    diagram.setAutoRedraw(false);
    diagram.pset(4, 4, 0);  // not kept
    app::buttonClick(form, app::ButtonId::Command2);
    // The clear turns AutoRedraw back on, although it was off when the button was clicked.
    EXPECT_TRUE(diagram.autoRedraw());
    EXPECT_EQ(diagram.point(2, 2), 0);
    EXPECT_NE(diagram.point(4, 4), 0);
}

}  // namespace
