// SPDX-License-Identifier: MIT
// The q-k options: size, picked colour, circle size, clipboard copies, clearing, and moving a
// diagram with the mouse.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/form.h"
#include "qk/qk_diagram.h"
#include "qk/qk_options.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using app::MenuId;
using app::MouseButton;

// A fake whose pop-up menu answers with a chosen entry and counts how often it is shown.
class MenuUi : public testing_support::FakeUi {
public:
    // An empty value stands for a menu closed without a choice.
    std::optional<MenuId> chosen;
    int popups = 0;
    // The menu asked for is ignored, so tests can check the number of pop-ups but not which menu
    // was opened.
    std::optional<MenuId> popupMenu(MenuId) override {
        ++popups;
        return chosen;
    }
};

// Unlike a full start-up with change handlers, this sets up the frames alone, with the default
// white back colour. An erased point therefore reads as white in these tests.
class QkOptionsTest : public ::testing::Test {
protected:
    MenuUi ui;
    Form form{ui};

    void SetUp() override { qk::live_grafs(form); }
    surface::Surface& diagram() { return *form.picLg[0]; }
    // A point at density 80, flow 1750: column 140, row 120 of a size-10 diagram.
    void plotPoint() { qk::drawQK(form, 80, 1750, 0, 255); }
};

TEST_F(QkOptionsTest, SizeFromOneToHundredRedrawsTheFrames) {
    plotPoint();
    // Two pixels right of the centre lies the ring of the circle; the centre itself is white and
    // could not be told from an erased point.
    ASSERT_EQ(diagram().pixelAt(140 + 2, 120), 255);
    ui.answers = {"15"};
    qk::mnuqkSize_Click(form);
    EXPECT_EQ(form.qkSize, 15);
    // The factor 15 is the number of units per pixel and has nothing to do with the size 15 typed
    // in. The side is 20 * 15 = 300 pixels, plus 70 for margins and border.
    EXPECT_EQ(diagram().width(), 15 * (300 + 70));
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"Size of q-k Diagram"}));
    EXPECT_EQ(diagram().pixelAt(140 + 2, 120), surface::kWhite) << "the points are erased";
}

// A cancelled box counts as a refusal and gets the same message. The limits 1 and 100 belong to
// this menu entry; live_grafs itself draws smaller sizes. "12 px" is refused because the whole
// answer must be a number.
TEST_F(QkOptionsTest, SizeThatCannotBeDrawnKeepsTheSizeAndThePoints) {
    plotPoint();
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>{}, {"abc"}, {""}, {"0"}, {"0.9"}, {"101"}, {"12 px"}}) {
        ui.statuses.clear();
        ui.answers = {answer};
        qk::mnuqkSize_Click(form);
        EXPECT_EQ(form.qkSize, 10) << answer.value_or("cancel");
        EXPECT_EQ(diagram().width(), 15 * (200 + 70));
        EXPECT_EQ(diagram().pixelAt(140 + 2, 120), 255) << answer.value_or("cancel");
        EXPECT_TRUE(ui.toldAbout("keep size 10")) << answer.value_or("cancel");
    }
}

TEST_F(QkOptionsTest, PickColorSetsTheColourOrSaysItWasCancelled) {
    ui.answers = {"255"};
    qk::mnuPickColor_Click(form);
    EXPECT_EQ(form.pickColor, 255);
    EXPECT_TRUE(ui.messages.empty());
    // Cancelling must leave the colour picked before, so the first pick of 255 is needed for the
    // check below to mean anything.
    ui.answers = {std::nullopt};
    qk::mnuPickColor_Click(form);
    EXPECT_EQ(form.pickColor, 255);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"you cancelled the dialog box"}));
}

TEST_F(QkOptionsTest, CircleDiameterTakesTheLeadingNumberHalvesToEven) {
    // Cancelling and text without a number both give 0 and do not keep the former value. Numbers
    // outside 0 to 32767 are held at the nearer end and reported: 40000 becomes 32767 and -3
    // becomes 0. 12.5 and 13.5 show both directions of a tie.
    struct Case {
        std::optional<std::string> answer;
        int radius;
        bool told;
    } cases[] = {
        {std::nullopt, 0, false}, {"12.5", 12, false},  {"13.5", 14, false},
        {"7 px", 7, false},       {"abc", 0, false},    {"32767", 32767, false},
        {"40000", 32767, true},   {"1e9", 32767, true}, {"-3", 0, true},
    };
    for (const auto& c : cases) {
        ui.statuses.clear();
        ui.answers = {c.answer};
        qk::mnuCircleDiameter_Click(form);
        EXPECT_EQ(form.circleDiameter, c.radius) << c.answer.value_or("cancel");
        EXPECT_EQ(ui.toldAbout("does not fit"), c.told) << c.answer.value_or("cancel");
    }
    EXPECT_EQ(ui.asked.back(), "Options");
}

TEST_F(QkOptionsTest, ClipboardCopiesTheKeptDrawing) {
    // With pixel scaling, pset's (5, 6) is the same place as pixel (5, 6) of the copied image.
    form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
    form.pic[0]->pset(5, 6, 65280);
    qk::mnuCopy2Clipboard_Click(form);
    EXPECT_EQ(surface::fromRgb(ui.clipboard.pixel(5, 6)), 65280);
    plotPoint();
    qk::mnuCopyqktoClipboard_Click(form);
    // The copy has the size of the client area, 266 x 250, without the 2-pixel border of the 270 x
    // 254 frame.
    EXPECT_EQ(ui.clipboard.size(), QSize(266, 250));
    EXPECT_EQ(surface::fromRgb(ui.clipboard.pixel(142, 120)), 255);
}

TEST_F(QkOptionsTest, ClearRestartsTheNumbering) {
    // The counters start away from zero so that the checks below can see them being reset.
    form.measureCount = 7;
    form.seriesNumber = 3;
    form.iClicks_save = 4;
    plotPoint();
    qk::mnuClearqkiagams_Click(form);
    EXPECT_EQ(form.measureCount, 0);
    EXPECT_EQ(form.seriesNumber, 0);
    EXPECT_EQ(form.iClicks_save, 0);
    EXPECT_EQ(diagram().pixelAt(142, 120), surface::kWhite);
}

TEST_F(QkOptionsTest, LeftDragCreepsTowardsThePointerUntilReleased) {
    const double left = diagram().left(), top = diagram().top();
    // The press fixes the point from which shifts are measured.
    qk::picLg_MouseDown(form, 0, MouseButton::Left, 10, 20);
    EXPECT_TRUE(form.qkDragOn);
    qk::picLg_MouseMove(form, 0, MouseButton::Left, 13, 24.5);  // shift 3, 4.5 -> 4
    EXPECT_EQ(form.qkDragX, 3);
    EXPECT_EQ(form.qkDragY, 4);
    // Each move adds the whole shift again, so two moves with the pointer at the same place shift
    // the diagram by 2 * 3 = 6 and 2 * 4 = 8. The drag follows qkDragOn and not the button passed
    // with the move, so this one counts although it names none.
    qk::picLg_MouseMove(form, 0, MouseButton::None, 13, 24.5);
    EXPECT_EQ(diagram().left(), left + 6);
    EXPECT_EQ(diagram().top(), top + 8);
    EXPECT_EQ(qk::picLg_MouseUp(form, 0, MouseButton::Left, 13, 24), std::nullopt);
    EXPECT_FALSE(form.qkDragOn);
    qk::picLg_MouseMove(form, 0, MouseButton::None, 50, 50);
    EXPECT_EQ(diagram().left(), left + 6);
    // The next drag starts from the shift the last one left.
    qk::picLg_MouseDown(form, 0, MouseButton::Middle, 0, 0);
    // The press at (0, 0) adds nothing of its own, which leaves the earlier shift of 3 and 4
    // visible in the offsets.
    EXPECT_EQ(form.qkOffX, 3);
    EXPECT_EQ(form.qkOffY, 4);
}

TEST_F(QkOptionsTest, RightButtonOpensTheContextMenuAndNeverDrags) {
    const double left = diagram().left();
    ui.chosen = MenuId::mnuZoom;
    qk::picLg_MouseDown(form, 0, MouseButton::Right, 10, 20);
    EXPECT_FALSE(form.qkDragOn);
    // The menu opens on release, and the entry chosen is handed back to the caller.
    EXPECT_EQ(qk::picLg_MouseUp(form, 0, MouseButton::Right, 10, 20), MenuId::mnuZoom);
    EXPECT_EQ(ui.popups, 1);
    qk::picLg_MouseMove(form, 0, MouseButton::None, 40, 40);
    EXPECT_EQ(diagram().left(), left) << "no drag is left following the pointer";
}

}  // namespace
