// SPDX-License-Identifier: MIT
// Steppers, pointer modes and line options, the image number and the scroll bars.
#include <gtest/gtest.h>

#include "app/image_set.h"
#include "app/modes.h"
#include "events/events.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::MenuId;
using app::TextId;
using testing_support::FakeUi;
using testing_support::TempDir;

// Drives the form's controls through the same event functions the window calls and checks the
// boxes, flags and picture positions that result. Each test starts from a freshly loaded set of
// three generated images in a temporary folder, with a fake interface that answers the file dialog
// and records what the user is told.
class ControlsTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;

    void SetUp() override {
        testing_support::writeImageSet(dir.path(), 3, 1200, 20, 500, 15);
        // The answer must be queued before formLoad(), which asks for the file to open.
        ui.answers.push_back((dir / "Open_all.txt").string());
        app::formLoad(form);
    }
    // Up lowers the position by one, because position 0 is the upper end of a stepper, as on a
    // vertical scroll bar.
    void step(int i, bool up) { app::stepperTo(form, i, form.VScroll1[i].value + (up ? -1 : 1)); }
    const std::string& text(TextId id) { return form.text(id).text; }
};

TEST_F(ControlsTest, ImageNumberStepperWrapsAround) {
    EXPECT_EQ(text(TextId::Text1_0), "1");
    // Down from image 1 wraps to image 3, the last of the set; ActivePic counts from 0 and so
    // becomes 2.
    step(0, false);
    EXPECT_EQ(text(TextId::Text1_0), "3");
    EXPECT_EQ(form.ActivePic, 2);
    step(0, true);
    EXPECT_EQ(text(TextId::Text1_0), "1");
    step(0, true);
    EXPECT_EQ(text(TextId::Text1_0), "2");
}

TEST_F(ControlsTest, ParameterSteppersHaveNoBoundsButTheirRange) {
    // Six steps of one from 5 end at -1: the box passes zero without stopping.
    for (int k = 0; k < 6; ++k) step(6, false);
    EXPECT_EQ(text(TextId::Text1_6), "-1");
    app::setText(form, TextId::Text1_3, "0.3");
    step(3, false);
    EXPECT_EQ(text(TextId::Text1_3), "-0.7");
    // A move by many positions still changes the box by one.
    app::stepperTo(form, 7, 10);
    EXPECT_EQ(text(TextId::Text1_7), "12");
    // At the end of its range the stepper no longer changes its box in that direction.
    app::stepperTo(form, 7, 0);
    EXPECT_EQ(text(TextId::Text1_7), "13");
    // This asks for position -1, outside the range, so both the position and the box stay as they
    // are.
    step(7, true);
    EXPECT_EQ(text(TextId::Text1_7), "13");
    EXPECT_EQ(form.VScroll1[7].value, 0);
}

TEST_F(ControlsTest, StepperOnABoxWithoutANumberSaysSo) {
    app::setText(form, TextId::Text1_5, "ten");
    // There is nothing to count from, so the text is left as typed and the note names the box.
    step(5, true);
    EXPECT_EQ(text(TextId::Text1_5), "ten");
    EXPECT_TRUE(ui.toldAbout("Text1(5) does not hold a number"));
}

TEST_F(ControlsTest, ExactlyOneModeIsChecked) {
    EXPECT_EQ(app::PointerMode(form), MenuId::mnuFollowPlatoon);
    app::menuClick(form, MenuId::mnuSquare);
    EXPECT_EQ(app::PointerMode(form), MenuId::mnuSquare);
    EXPECT_FALSE(form.menu(MenuId::mnuFollowPlatoon).checked);
    // A second click on the checked mode must leave it checked, or no mode would be active.
    app::menuClick(form, MenuId::mnuSquare);
    int checked = 0;
    for (MenuId id : app::kModeEntries) checked += form.menu(id).checked;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(form.menu(MenuId::mnuSquare).checked);
}

TEST_F(ControlsTest, LineOptionsExcludeEachOther) {
    app::menuClick(form, MenuId::mnuPlot_eta_in_line_mode);
    EXPECT_TRUE(form.plotEtaInLine);
    EXPECT_EQ(form.circleDiameter, 1);
    app::menuClick(form, MenuId::mnuPlot_speeds_in_line_mode);
    EXPECT_TRUE(form.plotSpeedsInLine);
    EXPECT_FALSE(form.plotEtaInLine);
    EXPECT_FALSE(form.menu(MenuId::mnuPlot_eta_in_line_mode).checked);
    // A diameter other than 1 shows that switching an option off also resets it.
    form.circleDiameter = 4;
    app::menuClick(form, MenuId::mnuPlot_speeds_in_line_mode);
    EXPECT_FALSE(form.plotSpeedsInLine);
    EXPECT_EQ(form.circleDiameter, 1);
    EXPECT_TRUE(form.menu(MenuId::mnuFollowPlatoon).checked);  // modes are untouched
}

TEST_F(ControlsTest, ImageNumberRoundsHalfToEvenAndCarriesRegionColumns) {
    form.X1[0] = 10;
    form.X3[0] = 30;
    form.Y1[0] = 5;
    // Different rows in slots 0 and 2 make a copied row visible: Y1[2] would turn from 7 into 5.
    form.Y1[2] = 7;
    app::setText(form, TextId::Text1_0, "3.5");  // 2.5 -> 2
    EXPECT_EQ(form.ActivePic, 2);
    EXPECT_EQ(form.X1[2], 10);
    EXPECT_EQ(form.X3[2], 30);
    EXPECT_EQ(form.Y1[2], 7);                    // rows stay
    app::setText(form, TextId::Text1_0, "2.5");  // 1.5 -> 2
    EXPECT_EQ(form.ActivePic, 2);
    EXPECT_TRUE(form.pic[2]->visible());
    EXPECT_TRUE(form.picLg[2]->visible());
    EXPECT_FALSE(form.pic[0]->visible());
}

TEST_F(ControlsTest, ImageNumberWithoutASlotOrNumber) {
    app::setText(form, TextId::Text1_0, "abc");
    EXPECT_EQ(form.ActivePic, 0);
    EXPECT_TRUE(form.pic[0]->visible());
    EXPECT_TRUE(ui.toldAbout("not a number"));
    app::setText(form, TextId::Text1_0, "9");
    // The index is stored even though no slot 8 exists, so every picture is hidden rather than the
    // old one left on show.
    EXPECT_EQ(form.ActivePic, 8);
    for (const auto& p : form.pic) EXPECT_FALSE(p->visible());
    EXPECT_TRUE(ui.toldAbout("no image number 9"));
    // Neither the missing image nor an emptied box may keep the form from returning to image 1.
    app::setText(form, TextId::Text1_0, "");
    app::setText(form, TextId::Text1_0, "1");
    EXPECT_TRUE(form.pic[0]->visible());
}

// The box reacts to each keystroke, so "12" is reached by way of an empty box and "1"; the final
// number is taken even though the set has only three images.
TEST_F(ControlsTest, TypingTwelvePassesThroughImageOne) {
    app::setText(form, TextId::Text1_0, "2");
    app::setText(form, TextId::Text1_0, "");
    app::setText(form, TextId::Text1_0, "1");
    EXPECT_EQ(form.ActivePic, 0);
    app::setText(form, TextId::Text1_0, "12");
    EXPECT_EQ(form.ActivePic, 11);
}

TEST_F(ControlsTest, ScrollBarsMoveTheLaneImages) {
    // A 1200-pixel-wide image has a frame of 18060 window units.
    EXPECT_EQ(form.HScroll3.smallStep, 181);
    // The frame is 1200 pixels plus a 2-pixel border on each side, at 15 units a pixel: 1204 * 15
    // = 18060. Fscroll is 18060 / 30000 = 0.602, so the bar's full travel moves the images by one
    // whole frame.
    EXPECT_EQ(form.HScroll3.largeStep, 602);
    EXPECT_EQ(form.HScroll3.max, 30000);
    EXPECT_FLOAT_EQ(form.Fscroll, 0.602f);
    EXPECT_EQ(form.lastVScroll, 15000);
    app::scrollTo(form, app::ScrollId::HScroll3, 30000);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(form.pic[i]->left(), -18060, 0.01);
    EXPECT_EQ(form.pic[3]->left(), 120);  // the zoom view stays in place
    const double top = form.pic[1]->top();
    // Each move shifts the images by the difference from lastVScroll: from 15000, +100 and then
    // -50 leave them 50 units from where they began.
    app::scrollTo(form, app::ScrollId::VScroll4, 15100);
    app::scrollTo(form, app::ScrollId::VScroll4, 15050);
    EXPECT_EQ(form.pic[1]->top(), top + 50);
    EXPECT_EQ(form.lastVScroll, 15050);
    // Opening again puts the images back at the left edge.
    app::openChosenFile(form, dir / "Open_all.txt");
    EXPECT_EQ(form.HScroll3.value, 0);
    EXPECT_EQ(form.pic[0]->left(), 0);
}

TEST_F(ControlsTest, PermanentChangesHidesSaveChanges) {
    app::setCheck(form, app::CheckId::Check1, true);
    EXPECT_FALSE(form.Command1.visible);
    app::setCheck(form, app::CheckId::Check1, false);
    EXPECT_TRUE(form.Command1.visible);
}

}  // namespace
