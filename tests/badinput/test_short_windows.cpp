// SPDX-License-Identifier: MIT
// Import windows too short for one pixel column of the lane images: both importers refuse
// them with a note before anything changes, so the open set and its results stay.
#include "badinput/bad_input.h"

namespace badinput {
namespace {

class ShortImportWindow : public Session {};

// The NGSIM images are 30 pixels a minute inside a 4-pixel border: a window of 7.5 s gives a
// frame of 4 pixels and no column; 12 s gives two columns and imports.
TEST_F(ShortImportWindow, NgsimWindowWithoutAColumnIsRefused) {
    writeNgsimFile(second() / "a.txt");
    auto run = Session::run(
        "type Text1(1) 0\ntype Text1(2) 0.125\n"
        "answer " +
        token(second() / "a.txt") +
        "\nmenu mnuFromNGSIM\n"
        "print ML\nprint Text1(0)\nprint Text4\nprint currentDir\n");
    ASSERT_TRUE(survived(run));
    EXPECT_TRUE(told(run, {"NGSIM file '" + (second() / "a.txt").string() +
                           "' not imported: a window of 7.5 s is too short for one pixel "
                           "column of the lane images."}))
        << run.err;
    EXPECT_EQ(run.out, (std::vector<std::string>{"2", "1", "500", first().string()}));
    EXPECT_FALSE(fs::exists(second() / "Edie.txt"));
    EXPECT_TRUE(firstResultsKept());

    auto longer = Session::run(
        "type Text1(1) 0\ntype Text1(2) 0.2\n"
        "answer " +
        token(second() / "a.txt") +
        "\nmenu mnuFromNGSIM\n"
        "print ML\nprint pic(0).Width\n");
    ASSERT_TRUE(survived(longer));
    EXPECT_EQ(longer.out, (std::vector<std::string>{"7", "90"})) << longer.err;
}

// parameters.txt "0 2000 0 0.001": a millisecond window, a frame of no width and, imported,
// a time scale of 0.
TEST_F(ShortImportWindow, TrackWindowWithoutAColumnIsRefused) {
    const fs::path folder = writeTrackFolder(runFolder());
    testing_support::writeText(folder / "parameters.txt", "0 2000 0 0.001");
    auto run = Session::run("answer " + token(folder / "parameters.txt") +
                            "\nmenu mnuFromOrvex\nprint ML\nprint Text1(0)\nprint Text4\n"
                            "print Text5(1)\nprint tf\n");
    ASSERT_TRUE(survived(run));
    EXPECT_TRUE(told(run, {"Track folder '" + folder.string() +
                           "' not imported: a window of 0.001 s is too short for one pixel "
                           "column of the lane images."}))
        << run.err;
    ASSERT_EQ(run.out.size(), 5u);
    EXPECT_EQ(run.out[0], "2");
    EXPECT_EQ(run.out[1], "1");
    EXPECT_EQ(run.out[2], "500");
    EXPECT_EQ(run.out[3], "15");
    EXPECT_NE(run.out[4], "0");
    EXPECT_TRUE(firstResultsKept());
}

}  // namespace
}  // namespace badinput
