// SPDX-License-Identifier: MIT
// NGSIM files to lane images: frames, colours, sampling, dots, the status line, the folder
// setting, and bad and odd input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/image_set.h"
#include "import/importers.h"
#include "import/ngsim_image.h"
#include "lane_pixels.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using app::Form;
using app::TextId;
using testing_support::FakeUi;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

constexpr surface::Colour rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
constexpr surface::Colour kWhite = surface::kWhite;
constexpr surface::Colour kRed = rgb(255, 0, 0);
constexpr surface::Colour kBlue = rgb(0, 0, 255);
constexpr surface::Colour kMagenta = rgb(255, 0, 255);

struct Rec {
    int id;
    double timeS;
    double localYFt;
    double lengthFt;
    int vClass;
    double velocityFtS;
    int lane;
};

std::string line(const Rec& r, const char* end = "\n") {
    std::ostringstream s;
    s << r.id << " 1 11 " << static_cast<long long>(1118847600000 + r.timeS * 1000) << " 6.0 "
      << r.localYFt << " 6451000.5 1873000.25 " << r.lengthFt << " 6.0 " << r.vClass << " "
      << r.velocityFtS << " 0.00 " << r.lane << " 0 0 0.00 0.00" << end;
    return s.str();
}

// Four vehicles of 11 records each, 6 s apart, 100 ft further each record. Time 6 s (the
// file's second record) becomes t = 0. Every fifth record is drawn: 1, 6 | 11, 16, 21 |
// 26, 31 | 36, 41 (0-based), and the loop ends when record 43, the last, is current.
//   vehicle 1: car at 35 ft/s in lane 2, length 15;
//   vehicle 2: car at 0 ft/s, lane 2 for records 11..15, lane 3 from 16 on, length 16;
//   vehicle 3: truck at 70 ft/s in lane 1, length 40;
//   vehicle 4: car at 70 ft/s in lane 4, length 14.5.
std::string sampleFile(const char* end = "\n", const std::string& between = "") {
    std::string text;
    for (int v = 1; v <= 4; ++v) {
        for (int r = 0; r <= 10; ++r) {
            const double t = 60.0 * (v - 1) + 6.0 * r;
            const double y = 300 + 100.0 * r;
            Rec rec{v, t, y, 15, 2, 35, 2};
            if (v == 2) rec = {v, t, y, 16, 2, 0, r < 5 ? 2 : 3};
            if (v == 3) rec = {v, t, y, 40, 3, 70, 1};
            if (v == 4) rec = {v, t, y, 14.5, 2, 70, 4};
            text += line(rec, end);
            if (v == 2 && r == 3) text += between;
        }
    }
    return text;
}

class NgsimImageTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;

    void importFile(const std::string& name, const std::string& content) {
        writeText(dir / name, content);
        ui.answers.push_back((dir / name).string());
        import::mnuFromNGSIM_Click(form);
    }
    surface::Colour at(int slot, int col, int row) const {
        return import_test::pixel(form, slot, col, row);
    }
    bool blank(int slot) const { return import_test::blank(form, slot); }
};

TEST_F(NgsimImageTest, DrawsTheSampledRecords) {
    importFile("a.txt", sampleFile());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].presetName, "a.txt");
    // Every import ends telling what it drew, at what resolution, and where trajectories touch.
    ASSERT_EQ(ui.statuses.size(), 1u);
    EXPECT_EQ(ui.statuses[0],
              "From NGSIM: 5 segments of 4 trajectories drawn into lane images 1 to 7 at 2 s a "
              "column and 3 m a row; the log is '" +
                  (dir / "Edie.txt").string() +
                  "'; trajectories touch (fewer than two white pixels apart, one crossing to the "
                  "counter) in 0.0 %, 0.0 %, 0.0 %, 0.0 %, 0.0 %, 0.0 %, 0.0 % of the pixel "
                  "columns of lanes 1 to 7.");

    // The default window 0..15 min: 6750 x 3200 window units, 446 x 209 client pixels.
    for (int slot = 0; slot <= 7; ++slot) {
        const auto& s = *form.pic[slot];
        EXPECT_EQ(s.width(), 6750);
        EXPECT_EQ(s.height(), 3200);
        EXPECT_EQ(s.clientWidth(), 446);
        EXPECT_EQ(s.clientHeight(), 209);
        // Drawn in window units, measured in pixels like an opened image.
        EXPECT_EQ(s.scaleMode(),
                  slot < 7 ? surface::ScaleMode::Pixels : surface::ScaleMode::WindowUnits);
        EXPECT_EQ(s.visible(), slot == 5) << slot;
    }
    // Vehicle 1, records 1 -> 6: (0, 400 ft) -> (0.5 min, 900 ft) = pixels (0, 173) -> (15, 122)
    // in lane image 1, coloured by record 6's speed.
    const surface::Colour at35 = rgb(8, 160, 14);
    EXPECT_EQ(at(1, 0, 173), at35);
    EXPECT_EQ(at(1, 15, 122), at35);
    // Vehicle 2 changes lane between records 11 and 16: its segments are in lane image 2, a
    // blue dot there and a magenta one in lane image 1 at record 11 = (0.9 min, 300 ft) =
    // pixel (27, 183), radius 20 window units (1 pixel).
    const surface::Colour at0 = rgb(0, 94, 1);
    EXPECT_EQ(at(2, 42, 132), at0);
    EXPECT_EQ(at(2, 57, 81), at0);
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        EXPECT_EQ(at(2, 27 + dx, 183 + dy), kBlue);
        EXPECT_EQ(at(1, 27 + dx, 183 + dy), kMagenta);
    }
    EXPECT_EQ(at(1, 28, 182), kWhite);
    // The truck: red in lane image 0, records 26 -> 31.
    EXPECT_EQ(at(0, 69, 142), kRed);
    EXPECT_EQ(at(0, 84, 91), kRed);
    // The car at 70 ft/s in lane image 3, records 36 -> 41; record 43, the last, is not drawn.
    EXPECT_EQ(at(3, 96, 152), rgb(27, 94, 37));
    EXPECT_EQ(at(3, 111, 102), rgb(27, 94, 37));
    EXPECT_EQ(at(3, 114, 96), kWhite);
    EXPECT_TRUE(blank(4));
    EXPECT_TRUE(blank(5));
    EXPECT_TRUE(blank(6));
    // Drawing is baked into the base pictures of lane images 0..6.
    EXPECT_EQ(form.pic[1]->picture().pixel(15, 122) & 0xffffffu,
              static_cast<unsigned>(surface::toRgb(at35) & 0xffffffu));

    // Mean lengths of lanes 1..7: the truck; vehicles 1 and 2 (counted in the lane they
    // were first sampled in); vehicle 4.
    EXPECT_EQ(form.text(TextId::Text3).text, "40 ; 15.5 ; 0 ; 14.5 ; 0 ; 0 ; 0 ; ");
    EXPECT_EQ(form.text(TextId::Text1_0).text, "6");
    EXPECT_EQ(form.ActivePic, 5);
    EXPECT_EQ(form.ML, 7);
    EXPECT_EQ(form.tf, 450);
    EXPECT_EQ(form.xf, 5);
    EXPECT_EQ(form.segLength, 640);
    EXPECT_EQ(form.text(TextId::Text4).text, "640");
    EXPECT_EQ(form.MaxW, 6750);
    EXPECT_EQ(form.MaxH, 3200);
    EXPECT_FALSE(form.NotLoadedYet);
    EXPECT_EQ(form.text(TextId::txtNfileName).text, "a.txt");
    EXPECT_EQ(form.currentDir, dir.path());
    EXPECT_EQ(readText(dir / "Edie.txt"), " Lane         Speed         Density       Flow\r\n");
}

TEST_F(NgsimImageTest, BadLinesArePassedOverAndCounted) {
    // CR LF line ends, a blank line, a short record and a non-number between records 14 and
    // 15: they are no records, so the same records are sampled and the images are the same.
    importFile("clean.txt", sampleFile());
    const QImage clean = form.pic[2]->picture().copy();
    importFile("bad.txt",
               sampleFile("\r\n", "\r\n1 2 3\r\n2 1 11 x 6 300 1 1 16 6 2 0 0 2 0 0 0 0\r\n"));
    EXPECT_EQ(form.pic[2]->picture(), clean);
    // The second import in the same folder keeps the first one's log before its restart.
    ASSERT_EQ(ui.statuses.size(), 4u);
    EXPECT_TRUE(ui.statuses[1].starts_with("The earlier measurement log was kept as"))
        << ui.statuses[1];
    EXPECT_TRUE(ui.statuses[3].starts_with("From NGSIM: ")) << ui.statuses[3];
    EXPECT_EQ(ui.statuses[2],
              "NGSIM file '" + (dir / "bad.txt").string() +
                  "': 2 lines skipped (line 17: 3 numbers where a record has 18; line 18: item 4 "
                  "\"x\" is not a number).");
}

TEST_F(NgsimImageTest, SearchStopsAtTheEndOfTheFile) {
    changeText(form, TextId::Text1_1, "60");
    changeText(form, TextId::Text1_2, "75");
    importFile("a.txt", sampleFile());
    ASSERT_EQ(ui.statuses.size(), 2u);
    EXPECT_TRUE(ui.statuses[1].starts_with("From NGSIM: 0 segments of 0 trajectories"));
    EXPECT_EQ(ui.statuses[0], "NGSIM file '" + (dir / "a.txt").string() +
                                  "': it ends at line 44 before a record reaches the window "
                                  "start (3600 s after the first record), nothing is drawn.");
    for (int slot = 0; slot < 7; ++slot) EXPECT_TRUE(blank(slot)) << slot;
    EXPECT_EQ(form.ML, 7);
    EXPECT_EQ(form.text(TextId::Text1_0).text, "6");
    EXPECT_EQ(form.text(TextId::Text3).text, "0 ; 0 ; 0 ; 0 ; 0 ; 0 ; 0 ; ");

    importFile("empty.txt", "\n\n");
    EXPECT_NE(ui.statuses.end()[-2].find("empty.txt': it holds no record"), std::string::npos);
    importFile("one.txt", line({1, 0, 300, 15, 2, 35, 2}));
    EXPECT_NE(ui.statuses.end()[-2].find("one.txt': it ends at line 1 before"), std::string::npos);
}

TEST_F(NgsimImageTest, WindowSetsTheFrameWidth) {
    changeText(form, TextId::Text1_1, "1");
    changeText(form, TextId::Text1_2, "2.5");
    importFile("a.txt", sampleFile());
    EXPECT_EQ(form.pic[0]->width(), 675);  // 90 s * 7.5 window units per second
    EXPECT_EQ(form.pic[0]->height(), 3200);
    // The window starts 60 s after the first record: record 10 (vehicle 1 at 60 s) is t = 0
    // now. Sampled next: record 15, vehicle 2 in lane 2 at (0.4 min, 700 ft) = pixel (12, 142),
    // then record 20 in lane 3 at (0.9 min, 1200 ft) = (27, 91).
    EXPECT_EQ(form.pic[0]->clientWidth(), 41);
    EXPECT_EQ(at(2, 12, 142), kBlue);
    EXPECT_EQ(at(1, 12, 142), kMagenta);
    EXPECT_EQ(at(2, 27, 91), rgb(0, 94, 1));
}

// 2100 ft is 640.08 m, 0.4 window units above the top edge: still in row 0, the pixel
// nearest to it; 2110 ft, a pixel higher, is outside. Records 1 -> 6 -> 11 are drawn.
TEST_F(NgsimImageTest, TopEdgeOfTheRoad) {
    std::string text;
    for (int r = 0; r <= 12; ++r)
        text += line({1, 6.0 * r, r <= 6 ? 2100.0 : 2110.0, 15, 2, 35, 1});
    importFile("a.txt", text);
    EXPECT_EQ(at(0, 0, 0), rgb(8, 160, 14));
    EXPECT_EQ(at(0, 15, 0), rgb(8, 160, 14));
    EXPECT_EQ(at(0, 30, 0), kWhite);
    EXPECT_EQ(at(0, 0, 1), kWhite);
}

// A speed too large for the colour scale: the car is drawn in black and counted in the note.
TEST_F(NgsimImageTest, SpeedsWithoutAColourAreDrawnInBlackAndCounted) {
    std::string text;
    for (int r = 0; r <= 12; ++r)
        text += line({1, 6.0 * r, 300 + 100.0 * r, 15, 2, r < 8 ? 1e308 : 35, 1});
    importFile("a.txt", text);
    ASSERT_EQ(ui.statuses.size(), 2u);  // then the import's closing note
    EXPECT_EQ(ui.statuses[0], "NGSIM file '" + (dir / "a.txt").string() +
                                  "': 1 drawn record has a speed too large for the colour scale "
                                  "(first line 7: 1E+308 ft/s), drawn in black.");
    // Records 1 -> 6 at (0, 400 ft) -> (0.5 min, 900 ft): pixels (0, 173) -> (15, 122), in
    // record 6's colour; records 6 -> 11 take record 11's, of 35 ft/s.
    EXPECT_EQ(at(0, 0, 173), surface::kBlack);
    EXPECT_EQ(at(0, 30, 71), rgb(8, 160, 14));
}

TEST_F(NgsimImageTest, LanesWithoutALaneImage) {
    std::string text;
    for (int r = 0; r <= 12; ++r)
        text += line({1, 6.0 * r, 300 + 100.0 * r, 15, 2, 35, r < 6 ? 9 : 8});
    importFile("a.txt", text);
    ASSERT_EQ(ui.statuses.size(), 2u);
    EXPECT_TRUE(ui.statuses[1].starts_with("From NGSIM: "));
    EXPECT_EQ(ui.statuses[0],
              "NGSIM file '" + (dir / "a.txt").string() +
                  "': 1 record skipped (line 2: lane 9 has no lane image), not drawn; 2 sampled "
                  "records of lane 8 went to the zoom view's slot (image number 8), which has no "
                  "lane image of its own.");
    for (int slot = 0; slot < 7; ++slot) EXPECT_TRUE(blank(slot)) << slot;
    EXPECT_FALSE(blank(7));
}

TEST_F(NgsimImageTest, ExistingImagesBecomeBlankAtTheNewSize) {
    testing_support::writeImageSet(dir.path(), 9, 300, 100, 500, 15);
    app::openChosenFile(form, dir / "Open_all.txt");
    ASSERT_EQ(form.ML, 9);
    changeText(form, TextId::Text1_0, "9");
    ASSERT_TRUE(form.pic[8]->visible());
    importFile("a.txt", sampleFile());
    for (int slot = 0; slot <= 7; ++slot) {
        EXPECT_EQ(form.pic[slot]->clientWidth(), 446) << slot;
        EXPECT_EQ(form.pic[slot]->scaleMode(),
                  slot < 7 ? surface::ScaleMode::Pixels : surface::ScaleMode::WindowUnits);
    }
    EXPECT_TRUE(blank(4));
    EXPECT_EQ(at(0, 0, 99), kWhite);  // lane1.bmp had ink there
    // Only image number 6 is shown, not the one shown before.
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(form.pic[slot]->visible(), slot == 5) << slot;
        EXPECT_EQ(form.picLg[slot]->visible(), slot == 5) << slot;
    }
    EXPECT_EQ(form.pic[8]->clientWidth(), 300);  // beyond the new set: kept
}

TEST_F(NgsimImageTest, FolderSettingAndDialog) {
    form.settings->setValue(app::kNgsimFolderKey, (dir / "gone").string());
    const std::string current = form.currentDir.string();
    importFile("us101.txt", sampleFile());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].folder, current);
    EXPECT_TRUE(ui.toldAbout("does not exist: the dialog opens in the current folder"));
    EXPECT_EQ(form.settings->value(app::kNgsimFolderKey), dir.path().string());
    EXPECT_EQ(form.text(TextId::txtNfileName).text, "us101.txt");

    ui.answers.push_back(std::nullopt);  // cancelled: nothing changes
    const auto before = form.pic[1]->picture().copy();
    import::mnuFromNGSIM_Click(form);
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_EQ(ui.fileRequests[1].folder, dir.path().string());
    EXPECT_EQ(ui.fileRequests[1].presetName, "a.txt");
    EXPECT_EQ(form.pic[1]->picture(), before);
}

TEST_F(NgsimImageTest, NothingChangesWhenTheFileOrWindowIsUnusable) {
    ui.answers.push_back((dir / "missing.txt").string());
    import::mnuFromNGSIM_Click(form);
    ASSERT_EQ(ui.statuses.size(), 1u);
    EXPECT_EQ(ui.statuses[0], "NGSIM file '" + (dir / "missing.txt").string() +
                                  "' not imported: cannot read '" + (dir / "missing.txt").string() +
                                  "': no such file.");
    EXPECT_EQ(form.ML, 0);
    EXPECT_TRUE(form.NotLoadedYet);
    EXPECT_FALSE(std::filesystem::exists(dir / "Edie.txt"));

    changeText(form, TextId::Text1_2, "soon");
    importFile("a.txt", sampleFile());
    EXPECT_TRUE(
        ui.toldAbout("not imported: the window start and end (Text1(1) \"0\", Text1(2) "
                     "\"soon\") must be minutes with the end after the start."));
    changeText(form, TextId::Text1_2, "100000");
    importFile("a.txt", sampleFile());
    EXPECT_TRUE(ui.toldAbout("makes lane images wider than 20000 pixels"));
    EXPECT_EQ(form.ML, 0);
}

}  // namespace
