// SPDX-License-Identifier: MIT
// Track folders to lane images: frames, lanes and colours, lane changes in both lanes, the
// base-folder setting, and bad and odd input.
#include <gtest/gtest.h>

#include <string>

#include "import/importers.h"
#include "import/track_image.h"
#include "lane_pixels.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

namespace fs = std::filesystem;
using app::Form;
using app::TextId;
using testing_support::FakeUi;
using testing_support::TempDir;
using testing_support::writeText;

constexpr surface::Colour kWhite = surface::kWhite;
constexpr surface::Colour kRed = 255;
constexpr surface::Colour kBlue = 16711680;
constexpr surface::Colour kMagenta = 16711935;

// A track file: header, then records every 6 s with the lane and position of each index.
template <typename Lane, typename Position>
std::string track(int records, Lane lane, Position position) {
    std::string text = "vehicle header\r\n";
    for (int r = 0; r < records; ++r)
        text += std::to_string(6000 * r) + " " + std::to_string(lane(r)) + " 0 " +
                std::to_string(position(r)) + "\r\n";
    return text;
}

class TrackImageTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    TempDir dir;
    fs::path folder = dir / "track files 5";

    void SetUp() override { fs::create_directories(folder); }
    void writeFolder(const std::string& parameters = "0\r\n3000\r\n0\r\n900\r\n") {
        writeText(folder / "parameters.txt", parameters);
        // Lane 0, forward: drawn in lane image 0.
        writeText(folder / "rw1.txt",
                  track(
                      11, [](int) { return 0; }, [](int r) { return 1000 + 100 * r; }));
        // Lane 9 is lane image 6; the position falls back: drawn at the earlier one.
        writeText(folder / "rw2.txt",
                  track(
                      11, [](int) { return 9; }, [](int r) { return r < 5 ? 1000 : 900; }));
        // Lanes 1 then 2 (lanes 2 and 3 after the + 1), changing at record 7.
        writeText(folder / "rw3.txt", track(
                                          21, [](int r) { return r < 7 ? 1 : 2; },
                                          [](int r) { return 500 + 100 * r; }));
        writeText(folder / "rwjunk.txt", "header\n\x01\x02garbage\nmore junk here\n");
        for (const char* ignored : {"junk.txt", "xrw9.txt", "RW4.txt", "rw5.dat"})
            writeText(folder / ignored,
                      track(
                          11, [](int) { return 3; }, [](int r) { return 10 * r; }));
    }
    void importFolder() {
        form.settings->setValue(app::kTrackBaseFolderKey, dir.path().string());
        import::mnuFromOrvex_Click(form);
    }
    surface::Colour at(int slot, int col, int row) const {
        return import_test::pixel(form, slot, col, row);
    }
    bool blank(int slot) const { return import_test::blank(form, slot); }
};

// Points: t' seconds and y feet are at column 10 5/12 t' and row 300 - y / 10. Sampled
// records 0, 5, 10, 15 ...; the loop ends when the file's last record is current.
TEST_F(TrackImageTest, DrawsEveryVehicleInItsLanes) {
    writeFolder();
    importFolder();
    EXPECT_TRUE(ui.fileRequests.empty());
    for (int slot = 0; slot <= 7; ++slot) {
        EXPECT_EQ(form.pic[slot]->width(), 140625);
        EXPECT_EQ(form.pic[slot]->height(), 4500);
        EXPECT_EQ(form.pic[slot]->clientWidth(), 9371);
        EXPECT_EQ(form.pic[slot]->clientHeight(), 296);
        EXPECT_EQ(form.pic[slot]->visible(), slot == 5);
    }
    // rw1: records 0 -> 5 in blue in lane image 0; record 10 is the last and is not drawn.
    EXPECT_EQ(at(0, 0, 200), kBlue);
    EXPECT_EQ(at(0, 312, 150), kBlue);
    EXPECT_EQ(at(0, 625, 100), kWhite);
    // rw2: lane image 6, held at 1000 ft.
    EXPECT_EQ(at(6, 312, 200), kBlue);
    EXPECT_EQ(at(6, 312, 210), kWhite);
    // rw3: blue in lane image 1 up to the change at record 5's point (312, 200), red after it;
    // red in lane image 2 up to it and blue after it; the dots at the change.
    EXPECT_EQ(at(1, 156, 225), kBlue);
    EXPECT_EQ(at(1, 625, 150), kRed);
    EXPECT_EQ(at(1, 938, 100), kRed);
    EXPECT_EQ(at(1, 312, 199), kMagenta);
    EXPECT_EQ(at(2, 156, 225), kRed);
    EXPECT_EQ(at(2, 625, 150), kBlue);
    EXPECT_EQ(at(2, 938, 100), kBlue);
    EXPECT_EQ(at(2, 312, 199), kBlue);
    for (int slot : {3, 4, 5}) EXPECT_TRUE(blank(slot)) << slot;

    EXPECT_EQ(form.ML, 7);
    EXPECT_EQ(form.ActivePic, 5);
    EXPECT_EQ(form.text(TextId::Text1_0).text, "6");
    EXPECT_EQ(form.text(TextId::Text5_1).text, "15");
    EXPECT_EQ(form.text(TextId::Text4).text, "914.4");
    EXPECT_EQ(form.tf, 140625.0 / 15);
    EXPECT_DOUBLE_EQ(form.xf, 4500 / 914.4);
    EXPECT_EQ(form.currentDir, folder);
    EXPECT_TRUE(form.NotLoadedYet);
    EXPECT_EQ(form.text(TextId::Text3).text, "Text3");
    EXPECT_FALSE(fs::exists(folder / "Edie.txt"));
    EXPECT_EQ(form.import.trackLength, 3000);

    ASSERT_EQ(ui.statuses.size(), 2u);
    EXPECT_TRUE(ui.statuses[1].starts_with("From Orvex: ")) << ui.statuses[1];
    EXPECT_EQ(ui.statuses[0],
              "Track folder '" + folder.string() +
                  "': of 4 track files, 1 file skipped (rwjunk.txt: it ends at line 3 before a "
                  "record at or after trackStart (0 s)); 2 lines skipped (rwjunk.txt line 2: item "
                  "1 \"??garbage\" is not a number; rwjunk.txt line 3: item 1 \"more\" is not a "
                  "number).");
}

TEST_F(TrackImageTest, BaseFolderIsAskedOnceAndKept) {
    writeFolder();
    ui.answers.push_back((folder / "parameters.txt").string());
    import::mnuFromOrvex_Click(form);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].presetName, "parameters.txt");
    EXPECT_EQ(form.settings->value(app::kTrackBaseFolderKey), dir.path().string());
    EXPECT_EQ(at(0, 312, 150), kBlue);

    import::mnuFromOrvex_Click(form);
    EXPECT_EQ(ui.fileRequests.size(), 1u);

    // A base folder without the track folder is asked for again; a file of the base folder
    // itself names it too.
    TempDir other;
    form.settings->setValue(app::kTrackBaseFolderKey, other.path().string());
    writeText(dir / "notes.txt", "");
    ui.answers.push_back((dir / "notes.txt").string());
    import::mnuFromOrvex_Click(form);
    EXPECT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_TRUE(ui.toldAbout("track files 5' does not exist: choose the track base folder again"));
    EXPECT_EQ(form.settings->value(app::kTrackBaseFolderKey), dir.path().string());

    // Cancelled, or a folder holding no track folder: nothing changes.
    form.settings->setValue(app::kTrackBaseFolderKey, "");
    ui.answers.push_back(std::nullopt);
    import::mnuFromOrvex_Click(form);
    writeText(other / "x.txt", "");
    ui.answers.push_back((other / "x.txt").string());
    import::mnuFromOrvex_Click(form);
    EXPECT_TRUE(ui.toldAbout("holds no folder \"track files 5\""));
    EXPECT_EQ(form.settings->value(app::kTrackBaseFolderKey), "");
}

TEST_F(TrackImageTest, MissingOrBadParametersChangeNothing) {
    const struct {
        const char* parameters;  // nullptr: no parameters.txt
        const char* told;
    } cases[] = {
        {nullptr, "parameters.txt' does not exist."},
        {"0 3000 0", "holds 3 of its four numbers"},
        {"0 3000 zero 900", "line 1: item 3 \"zero\" is not a number"},
        {"0 3000 900 900", "needs trackEnd after trackStart and a trackLength above 0"},
        {"0 0 0 900", "needs trackEnd after trackStart and a trackLength above 0"},
        {"0 3000 0 100000", "makes lane images wider than 20000 pixels"},
    };
    const fs::path before = form.currentDir;
    for (const auto& c : cases) {
        fs::remove(folder / "parameters.txt");
        if (c.parameters) writeText(folder / "parameters.txt", c.parameters);
        importFolder();
        EXPECT_TRUE(ui.toldAbout(c.told)) << c.told << "\n" << ui.statuses.back();
        EXPECT_EQ(form.pic.size(), 1u);
        EXPECT_EQ(form.pic[0]->width(), 15855);
        EXPECT_EQ(form.currentDir, before);
    }
}

TEST_F(TrackImageTest, SearchStopsAtTheEndOfATrackFile) {
    // The window starts at 100 s; rw1's records end at 60 s.
    writeText(folder / "parameters.txt", "0 3000 100 1000");
    writeText(folder / "rw1.txt",
              track(
                  11, [](int) { return 0; }, [](int r) { return 1000 + 100 * r; }));
    importFolder();
    EXPECT_EQ(form.pic[0]->width(), 140625);
    for (int slot = 0; slot < 7; ++slot) EXPECT_TRUE(blank(slot)) << slot;
    ASSERT_EQ(ui.statuses.size(), 2u);
    EXPECT_TRUE(ui.statuses[1].starts_with("From Orvex: 0 segments of 1 track files"))
        << ui.statuses[1];
    EXPECT_EQ(ui.statuses[0], "Track folder '" + folder.string() +
                                  "': of 1 track files, 1 file skipped (rw1.txt: it ends at "
                                  "line 12 before a record at or after trackStart (100 s)).");

    fs::remove(folder / "rw1.txt");
    importFolder();
    EXPECT_TRUE(ui.toldAbout("': it holds no track file (rw*.txt)."));
}

}  // namespace
