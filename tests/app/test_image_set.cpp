// SPDX-License-Identifier: MIT
// Opening image sets and single bitmaps, the scales and conversions, and the failure cases.
#include <gtest/gtest.h>

#include "app/image_set.h"
#include "app/scales.h"
#include "basic/messages.h"
#include "events/events.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::TextId;
using testing_support::FakeUi;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeImageSet;
using testing_support::writeText;

// Opens generated image sets and single bitmaps and checks what the form then holds: slots,
// scales, counters and the notes given to the user. Tests reach the loading by two ways:
// startWith() goes through start-up and its file dialog, open() hands the path straight to the
// loader. The failure cases first open a good set and then check which parts of that state
// survive.
class ImageSetTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;

    void open(const std::filesystem::path& file) { app::openChosenFile(form, file); }
    void startWith(const std::filesystem::path& file) {
        // Start-up takes its file from the dialog, so the answer has to be waiting before
        // formLoad() runs.
        ui.answers.push_back(file.string());
        app::formLoad(form);
    }
};

TEST_F(ImageSetTest, ScalesAndConversionsOfAFiveImageSet) {
    writeImageSet(dir.path(), 5, 1200, 800, 500, 15);
    startWith(dir / "Open_all.txt");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, "Open");
    EXPECT_EQ(ui.fileRequests[0].presetName, "Open_all.txt");
    EXPECT_EQ(form.ML, 5);
    EXPECT_FALSE(form.NotLoadedYet);
    EXPECT_EQ(form.text(TextId::txtNfileName).text, "Open_all.txt");
    EXPECT_EQ(form.currentDir, dir.path());
    // Scales are window units of the whole frame, border included, over duration and length: 1204
    // * 15 / 15 = 1204 across and 804 * 15 / 500 = 24.12 down.
    EXPECT_DOUBLE_EQ(form.tf, 1204);
    EXPECT_DOUBLE_EQ(form.xf, 24.12);
    // Column 602 is half of the 1204-pixel frame and so half of 15 minutes. Distance runs upwards:
    // row 0 is the far end at 500, and row 402, half of 804, is 250.
    EXPECT_DOUBLE_EQ(form.timeOfColumnMin(602), 7.5);
    EXPECT_DOUBLE_EQ(form.distanceOfRow(0), 500);
    EXPECT_DOUBLE_EQ(form.distanceOfRow(402), 250);
    EXPECT_NEAR(form.rowOfDistance(250), 402, 1e-9);
    EXPECT_NEAR(form.columnOfTime(7.5), 602, 1e-9);
    // Slots 0..5 exist (5 is the zoom view); image 1 is shown, the others hidden.
    ASSERT_EQ(form.pic.size(), 6u);
    EXPECT_EQ(form.ActivePic, 0);
    EXPECT_TRUE(form.pic[0]->visible());
    EXPECT_FALSE(form.pic[3]->visible());
    EXPECT_EQ(form.pic[4]->width(), 15 * 1204);
    EXPECT_EQ(form.pic[2]->pixelAt(0, 799), 0);  // lane 3's line starts at the bottom left
    EXPECT_EQ(form.text(TextId::Text5_1).text, "15");
    // Opening a set starts the log file in the set's folder with its heading line.
    EXPECT_EQ(readText(dir / "Edie.txt"),
              " Lane         Speed         Density       Flow          X1\r\n");
}

// Whether anything can be measured: nothing before an opening, nothing with scales that are
// not positive numbers (the problem carries them), and the reason reads as the notes quote it.
TEST_F(ImageSetTest, MeasurableOnlyWithAnOpenSetAndUsableScales) {
    basic::Status none = app::measurable(form);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.problem().kind, basic::ProblemKind::NoImageSet);
    EXPECT_EQ(app::measurementRefusal(form), "No image set is open");

    writeImageSet(dir.path(), 2, 1200, 800, 500, 15);
    open(dir / "Open_all.txt");
    EXPECT_TRUE(app::measurable(form));
    EXPECT_EQ(app::measurementRefusal(form), std::nullopt);

    // Only the length is spoiled, directly in the form and without the box's handler, so tf and xf
    // keep their values and appear unchanged in the figures and the text.
    form.segLength = 0;
    const basic::Status scales = app::measurable(form);
    ASSERT_FALSE(scales);
    EXPECT_EQ(scales.problem().kind, basic::ProblemKind::ScalesNotUsable);
    EXPECT_EQ(scales.problem().figures, (std::vector<double>{0, form.tf, form.xf}));
    EXPECT_EQ(app::measurementRefusal(form),
              "The time and distance scales are not positive numbers (L = 0 m, tf = 1204, "
              "xf = 24.12; see L and T)");
}

// A carriage return left on a line would become part of the file name, and lane2.bmp would not be
// found.
TEST_F(ImageSetTest, CrLfListOpensLikeLf) {
    writeImageSet(dir.path(), 2, 40, 30, 500, 15, "\r\n");
    open(dir / "Open_all.txt");
    EXPECT_EQ(form.ML, 2);
    EXPECT_EQ(form.imageFiles[1], "lane2.bmp");
    EXPECT_TRUE(form.pic[1]->hasPicture());
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(ImageSetTest, OpeningASetRunsIniButASingleBitmapDoesNot) {
    writeImageSet(dir.path(), 2, 40, 30, 500, 15);
    open(dir / "Open_all.txt");
    // Values that differ from the defaults show whether an opening resets them: the single bitmap
    // must leave both, the list must restore both.
    form.measureCount = 7;
    form.waveSpeed = 12;
    open(dir / "lane2.bmp");
    EXPECT_EQ(form.measureCount, 7);
    EXPECT_EQ(form.waveSpeed, 12);
    // A single bitmap counts as a set of one image.
    EXPECT_EQ(form.ML, 1);
    EXPECT_EQ(form.ActivePic, 0);
    EXPECT_EQ(form.text(TextId::Text1_0).text, "1");
    EXPECT_EQ(form.pic[0]->pixelAt(0, 29), 0);
    open(dir / "Open_all.txt");
    EXPECT_EQ(form.measureCount, 0);
    EXPECT_EQ(form.waveSpeed, app::kDefaultWaveSpeedKmh);
}

TEST_F(ImageSetTest, SmallerSecondListKeepsOldSlotsLargerCreatesNew) {
    TempDir other;
    writeImageSet(dir.path(), 3, 40, 30, 500, 15);
    writeImageSet(other.path(), 5, 50, 20, 300, 10);
    open(dir / "Open_all.txt");
    // A set takes one slot more than its images, for the zoom view: three images make 4 slots,
    // five make 6.
    ASSERT_EQ(form.pic.size(), 4u);
    open(other / "Open_all.txt");
    ASSERT_EQ(form.pic.size(), 6u);
    EXPECT_EQ(form.pic[4]->clientWidth(), 50);
    // The second set's frame is 20 rows plus 4 of border: 24 * 15 / 300 = 1.2.
    EXPECT_DOUBLE_EQ(form.xf, 15.0 * 24 / 300);
    open(dir / "Open_all.txt");
    EXPECT_EQ(form.ML, 3);
    EXPECT_EQ(form.pic.size(), 6u);
    EXPECT_EQ(form.pic[4]->clientWidth(), 50);  // beyond the set: kept, unreachable
}

TEST_F(ImageSetTest, ListOfTwentyWorksAndMoreIsRefusedUntouched) {
    writeImageSet(dir.path(), 20, 8, 8, 100, 1);
    open(dir / "Open_all.txt");
    EXPECT_EQ(form.ML, 20);
    EXPECT_EQ(form.pic.size(), 21u);
    TempDir big;
    // One image over the limit; the earlier set of 20 must still be in place after the refusal.
    writeImageSet(big.path(), 21, 8, 8, 100, 1);
    open(big / "Open_all.txt");
    EXPECT_EQ(form.ML, 20);
    EXPECT_TRUE(ui.toldAbout("more than the 20"));
}

TEST_F(ImageSetTest, MissingLaneImageStopsAtItsSlot) {
    writeImageSet(dir.path(), 2, 40, 30, 500, 15);
    open(dir / "Open_all.txt");
    form.measureCount = 4;
    TempDir broken;
    writeImageSet(broken.path(), 3, 60, 30, 500, 15);
    // The list still names the file, so the loading fails at the second of three images, after the
    // first has been replaced.
    std::filesystem::remove(broken / "lane2.bmp");
    // Image 2 is chosen beforehand because a completed opening would go back to image 1; ActivePic
    // still being 1 proves that the loading stopped early.
    setText(form, TextId::Text1_0, "2");
    open(broken / "Open_all.txt");
    EXPECT_EQ(form.pic[0]->clientWidth(), 60);  // before the missing one: new picture
    EXPECT_EQ(form.pic[1]->clientWidth(), 40);  // the missing one keeps the old
    EXPECT_EQ(form.ActivePic, 1);               // steps after the loading are not done
    EXPECT_EQ(form.measureCount, 4);
    EXPECT_TRUE(ui.toldAbout("lane2.bmp"));
    EXPECT_EQ(readText(broken / "Edie.txt").substr(0, 5), " Lane");  // log already restarted
}

TEST_F(ImageSetTest, FailuresKeepStateAndAreTold) {
    writeImageSet(dir.path(), 2, 40, 30, 500, 15);
    open(dir / "Open_all.txt");
    const double tf = form.tf;

    // Cancelled dialog: nothing changes, nothing is told.
    ui.answers.push_back(std::nullopt);
    // The menu entry asks through the dialog, so this takes the cancelled answer queued above.
    app::menuClick(form, app::MenuId::mnuOpen);
    EXPECT_EQ(form.ML, 2);
    EXPECT_TRUE(ui.statuses.empty());

    // The list name is exact: another case is a bitmap, which fails to load.
    writeText(dir / "open_all.txt", "1\nlane1.bmp\n1\n1\n");
    open(dir / "open_all.txt");
    EXPECT_TRUE(ui.toldAbout("open_all.txt"));
    EXPECT_EQ(form.pic[0]->clientWidth(), 40);

    ui.statuses.clear();
    // The name is that of a list, so the failure is told as an unreadable list rather than a bad
    // bitmap, and the scales stay.
    open(dir / "missing" / "Open_all.txt");
    EXPECT_TRUE(ui.toldAbout("Cannot read the list file"));
    EXPECT_EQ(form.tf, tf);
}

TEST_F(ImageSetTest, LengthOrDurationThatIsNoNumberKeepsTheScales) {
    writeImageSet(dir.path(), 1, 40, 30, 500, 15);
    open(dir / "Open_all.txt");
    const double tf = form.tf, xf = form.xf;
    for (const char* bad : {"abc", "0", ""}) {
        // Cleared each round, so that every bad entry has to produce its own note.
        ui.statuses.clear();
        setText(form, TextId::Text4, bad);
        EXPECT_EQ(form.xf, xf);
        EXPECT_EQ(form.segLength, 500);
        EXPECT_TRUE(ui.toldAbout("length box")) << bad;
    }
    setText(form, TextId::Text5_1, "0");  // no handler of its own
    // The length is good here, but changing it recomputes both scales, and that is when the zero
    // duration is noticed and refused.
    setText(form, TextId::Text4, "250");
    EXPECT_TRUE(ui.toldAbout("duration box"));
    EXPECT_EQ(form.tf, tf);
    setText(form, TextId::Text5_1, "30");
    EXPECT_EQ(form.tf, tf);  // the duration alone does not recompute
    // Setting the same text again still runs the handler. Twice the duration over the same frame
    // halves tf, and half the length doubles xf.
    setText(form, TextId::Text4, "250");
    EXPECT_DOUBLE_EQ(form.tf, tf / 2);
    EXPECT_DOUBLE_EQ(form.xf, xf * 2);
}

TEST_F(ImageSetTest, StartUpWithoutAnImageDescribesTheEmptyFrame) {
    ui.answers.push_back(std::nullopt);
    app::formLoad(form);
    EXPECT_TRUE(form.NotLoadedYet);
    EXPECT_EQ(form.ML, 0);
    // With no image the empty frame's own size, 15855 by 9615 units, is divided by the starting
    // duration 15 and length 500, which gives 1057 and 19.23.
    EXPECT_DOUBLE_EQ(form.tf, 15855.0 / 15);
    EXPECT_DOUBLE_EQ(form.xf, 9615.0 / 500);
    EXPECT_EQ(form.stepperLast[7], 980);
    EXPECT_TRUE(form.Command1.visible);
}

}  // namespace
