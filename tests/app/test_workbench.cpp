// SPDX-License-Identifier: MIT
// The model under the desktop window's workbench: undo steps, the log read back as a table,
// the image area's view.
#include <gtest/gtest.h>

#include "app/form.h"
#include "app/image_view.h"
#include "app/lanes.h"
#include "app/log_table.h"
#include "app/undo_stack.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "support/fake_ui.h"

namespace workbench_test {

// Tests the model in separate groups: undo steps, surface snapshots, the log split back into cells
// and CSV, the scrolled image area with its diagrams, and the list of recent sets. picture() makes
// plain white snapshots whose width serves as their identity, so an undo test can tell which
// picture came back. The view tests share a form whose surfaces are placed in units of 15 per
// pixel, while the view functions take pixels.
surface::Surface::Snapshot picture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return {image, true, QImage()};
}

TEST(UndoStackTest, OneEventIsOneStepWhateverItKeeps) {
    app::UndoStack undo;
    ASSERT_TRUE(undo.keep(1, 0, picture(4, 4)));
    ASSERT_TRUE(undo.keep(2, 0, picture(5, 5)));
    ASSERT_TRUE(undo.keep(2, 0, picture(6, 6)));  // the batch's later areas: already kept
    ASSERT_TRUE(undo.keep(2, 1, picture(7, 7)));
    EXPECT_EQ(undo.steps(), 2);
    // Taking a step also removes it, so repeated calls walk back through the events until an empty
    // step says that nothing is left.
    const auto step = undo.takeNewestStep();
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[0].before.base.width(), 5);  // the picture before the event's first change
    EXPECT_EQ(step[1].slot, 1);
    EXPECT_EQ(undo.takeNewestStep().front().before.base.width(), 4);
    EXPECT_TRUE(undo.takeNewestStep().empty());
}

TEST(UndoStackTest, KeepsTheNewestStepsOnly) {
    app::UndoStack undo;
    for (long event = 1; event <= app::kUndoSteps + 3; ++event)
        ASSERT_TRUE(undo.keep(event, 0, picture(int(event), 1)));
    EXPECT_EQ(undo.steps(), app::kUndoSteps);
    // Events 4 to 11 remain, each picture 1 pixel high with 4 bytes per pixel: 4 * 60 = 240 bytes.
    // The sum is written out for eight steps and must change with kUndoSteps.
    EXPECT_EQ(undo.bytes(), 4LL * (4 + 5 + 6 + 7 + 8 + 9 + 10 + 11));
    std::deque<app::UndoStack::Entry> last;
    while (undo.steps() > 0) last = undo.takeNewestStep();
    EXPECT_EQ(last.front().before.base.width(), 4);  // events 1..3 are gone
}

TEST(SurfaceSnapshotTest, RestoreBringsBackThePictureAndDropsTheDrawing) {
    surface::Surface s;
    s.setScaleMode(surface::ScaleMode::Pixels);
    s.setPicture(picture(8, 8).base);
    const auto before = s.snapshot();
    s.pset(3, 3, surface::kBlack);
    // Baking moves the black point into the picture, while the red one drawn next stays on the
    // drawing layer. The restore has to undo both.
    s.bake();
    s.pset(5, 5, surface::kRed);
    ASSERT_EQ(s.picture().pixel(3, 3), surface::toRgb(surface::kBlack));
    s.restore(before);
    EXPECT_EQ(s.point(3, 3), surface::kWhite);
    EXPECT_EQ(s.point(5, 5), surface::kWhite);
    EXPECT_EQ(s.picture(), before.base);
}

struct LineCase {
    const char* name;
    basic::PrintLine line;
    app::LogRow items;
};

TEST(LogTableTest, PrintLinesSplitIntoTheirItems) {
    const std::string printed = basic::printItem(0.12345678901234567);
    // A positive number prints with a leading sign blank and a trailing blank; cutting both leaves
    // the bare digits expected in the cell.
    const std::string kLong = printed.substr(1, printed.size() - 2);
    // Guards the "longer than a zone" case: the number has to overrun the 14 columns, or that case
    // would test nothing special.
    ASSERT_GT(printed.size(), 14u);
    const LineCase cases[] = {
        {"header",
         basic::PrintLine().text(" Lane").text("Speed").text("Density").text("Flow"),
         {"Lane", "Speed", "Density", "Flow"}},
        {"marker with a blank", basic::PrintLine().text("**NEW LINE:**"), {"**NEW LINE:**"}},
        {"empty item kept in place",
         basic::PrintLine().number(1).empty().number(2.5),
         {"1", "", "2.5"}},
        {"number longer than a zone",
         basic::PrintLine().number(0.12345678901234567).number(-3),
         {kLong, "-3"}},
        {"text of a whole zone",
         basic::PrintLine().text("abcdefghijklmn").number(7),
         {"abcdefghijklmn", "7"}},
    };
    for (const LineCase& c : cases) {
        const app::LogRow row = app::splitPrintLine(c.line.str());
        EXPECT_EQ(row, c.items) << c.name << ": '" << c.line.str() << "'";
    }
}

// The third line has no line end, as when a record is still being written, so it must not show up
// as a row.
TEST(LogTableTest, RowsLeaveOutAnUnfinishedLastLine) {
    const auto rows = app::logRows(" Lane         Speed\r\n 1             2.5 \r\n 2  ");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (app::LogRow{"1", "2.5"}));
}

TEST(LogTableTest, CsvQuotesOnlyWhatNeedsIt) {
    // Empty cells stay empty; a comma or a quote puts the cell in quotes, and quotes inside are
    // doubled.
    EXPECT_EQ(app::csvOf({{"1", "", "2.5"}, {"a,b", "say \"hi\""}}),
              "1,,2.5\n\"a,b\",\"say \"\"hi\"\"\"\n");
}

class ImageViewTest : public ::testing::Test {
protected:
    testing_support::FakeUi ui;
    app::Form form{ui};
    void SetUp() override {
        form.ML = 1;
        form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
        form.pic[0]->setPicture(picture(996, 296).base);  // a 1000 x 300 frame
        // The 1000-pixel frame is 15000 units wide, so one step of the 30000-step scroll bar is
        // 0.5 units.
        form.Fscroll = static_cast<float>(form.pic[0]->width() / 30000);
        form.HScroll3.max = 30000;
        app::resizeImageArea(form, 400, 200);
    }
};

TEST_F(ImageViewTest, ScrollsFromEdgeToEdgeAndHScroll3Follows) {
    // The frame less the visible area: 1000 - 400 columns and 300 - 200 rows.
    EXPECT_EQ(app::maxViewCol(form), 600);
    EXPECT_EQ(app::maxViewRow(form), 100);
    // Both targets lie outside the picture and are held at the nearest edge, column 600 and row 0.
    app::scrollViewTo(form, 5000, -7);
    EXPECT_EQ(app::viewCol(form), 600);
    EXPECT_EQ(app::viewRow(form), 0);
    // 600 pixels are 9000 units, and 9000 / 0.5 is 18000.
    EXPECT_EQ(form.HScroll3.value, 18000);
    EXPECT_DOUBLE_EQ(form.pic[0]->left(), -15 * 600.0);
    app::scrollViewBy(form, -600, 0);
    EXPECT_EQ(form.HScroll3.value, 0);
    EXPECT_EQ(form.pic[0]->left(), 0);
}

TEST_F(ImageViewTest, TheFormsRoomIsTheImageArea) {
    EXPECT_EQ(form.formWidth, 15 * 400);
    EXPECT_EQ(form.formHeight, 1080 + 15 * 200);
}

TEST_F(ImageViewTest, DiagramsStayInTheirRoomAndGoHome) {
    app::setDiagramRoom(form, -100, 50, 0, 300);
    // 500 pixels left of home is beyond the room's limit of -100, so keepDiagramInRoom brings the
    // diagram back to 100 pixels left.
    form.picLg[0]->setLeft(app::kDiagramHomeLeftWu - 15 * 500);
    app::keepDiagramInRoom(form, 0);
    EXPECT_EQ(app::diagramOffset(form, 0).dx, -100);
    EXPECT_EQ(form.picLg[0]->left(), app::kDiagramHomeLeftWu - 15 * 100);
    app::putDiagramsBack(form);
    EXPECT_EQ(app::diagramOffset(form, 0).dx, 0);
}

TEST(LanesTest, RecentSetsAreNewestFirstWithoutRepeats) {
    testing_support::FakeUi ui;
    app::Form form(ui);
    // The first folder comes twice: its second visit moves it to the front instead of adding an
    // entry.
    for (const char* f : {"/a/Open_all.txt", "/b/Open_all.txt", "/a/Open_all.txt"})
        app::rememberRecentSet(form, f);
    const auto sets = app::recentSets(form);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], "/a/Open_all.txt");
    EXPECT_EQ(sets[1], "/b/Open_all.txt");
}

}  // namespace workbench_test
