// SPDX-License-Identifier: MIT
// CreateBMP > Extract Trajectories on the sample set, through the real program: what the status
// bar says, the files beside the set, and the paths drawn over the shown picture only.
#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>

#include "e2e/run_script.h"
#include "results/csv.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::lines;
using testing_support::readText;
using testing_support::TempDir;

TEST(ExtractMenu, DrawsWritesAndTellsThePathsOfTheShownLane) {
    TempDir dir;
    for (const auto& entry : fs::directory_iterator(testing_support::sampleSet()))
        fs::copy_file(entry.path(), dir / entry.path().filename().string());
    const e2e::ScriptRun run = e2e::runScript(
        dir.path(), "answer " + quoted(dir / "Open_all.txt") +
                        "\nmenu mnuExtractTrajectories\nsave pic(0) " + quoted(dir / "shown.png") +
                        "\nsave pic(1) " + quoted(dir / "other.png") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("status: Extract Trajectories: 224 paths in lane 1, 40 leader-follower "
                           "pairs (median tau 1.496 s, d 8.277 m); wrote \"paths1.csv\" in "),
              std::string::npos)
        << run.err;
    const std::vector<std::string> csv = lines(readText(dir / "paths1.csv"));
    ASSERT_GT(csv.size(), 20000u);
    EXPECT_EQ(csv[0], "vehicle,t_s,x_m,column,row");
    EXPECT_EQ(lines(readText(dir / "pairs1.csv")).size(), 41u);
    EXPECT_FALSE(fs::exists(dir / "paths2.csv"));

    // The shown lane carries the coloured paths; the lane image itself stays black and white.
    const QImage shown(QString::fromStdString((dir / "shown.png").string()));
    const QImage lane(QString::fromStdString((dir / "lane1.bmp").string()));
    ASSERT_EQ(shown.size(), lane.size());
    long coloured = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ++coloured;
        }
    EXPECT_GT(coloured, 15000);
    EXPECT_EQ(readText(dir / "lane1.bmp"), readText(testing_support::sampleSet() / "lane1.bmp"));
}

TEST(ExtractMenu, IsRefusedWithoutAnImageSet) {
    TempDir dir;
    const e2e::ScriptRun run = e2e::runScript(dir.path(), "cancel\nmenu mnuExtractTrajectories\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("status: Extract Trajectories: No image set is open; nothing is done."),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir / "paths1.csv"));
}

}  // namespace

namespace {

// A Square over a rectangle of truth.txt after Extract Trajectories: the pixel values as ever,
// and beside them the exact ones from the paths, within 0.5 % of the simulation's.
TEST(ExtractMenu, ASquareGivesTheExactValuesBesideThePixelOnes) {
    TempDir dir;
    for (const auto& entry : fs::directory_iterator(testing_support::sampleSet()))
        fs::copy_file(entry.path(), dir / entry.path().filename().string());
    const std::vector<double> r = testing_support::sampleTruth("lane 1 rect discharge");
    const std::string square = "menu mnuSquare\ndrag pic(0) " + std::to_string(int(r[0])) + " " +
                               std::to_string(int(r[1])) + " " + std::to_string(int(r[2])) + " " +
                               std::to_string(int(r[3])) +
                               "\nprint lastK\nprint pathsK\nprint pathsQ\nprint pathsV\n";
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), "answer " + quoted(dir / "Open_all.txt") + "\n" + square +
                                       "menu mnuExtractTrajectories\n" + square);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), 8u) << run.err;
    // Before the extraction: no exact values.
    EXPECT_EQ(run.out[1], "");
    EXPECT_EQ(run.out[2], "");
    // After it: the pixel value unchanged, the exact ones near the truth.
    EXPECT_EQ(run.out[4], run.out[0]);
    EXPECT_NEAR(std::stod(run.out[5]), r[4], 0.005 * r[4]);
    EXPECT_NEAR(std::stod(run.out[6]), r[5], 0.005 * r[5]);
    EXPECT_NEAR(std::stod(run.out[7]), r[6], 0.005 * r[6]);

    // Edie.csv: the row of the square before the extraction has no exact values, the one
    // after it the values the panel shows.
    const std::string table = readText(dir / "Edie.csv");
    std::size_t pos = 0;
    std::string error;
    const auto header = results::readCsvRecord(table, pos, error);
    ASSERT_TRUE(header) << error;
    std::vector<std::vector<std::string>> rows;
    while (auto row = results::readCsvRecord(table, pos, error)) rows.push_back(*row);
    ASSERT_EQ(rows.size(), 2u) << table;
    const auto column = [&](const std::string& name) {
        const auto at = std::find(header->begin(), header->end(), name);
        EXPECT_NE(at, header->end()) << name;
        return static_cast<std::size_t>(at - header->begin());
    };
    const std::size_t k = column("k_exact"), q = column("q_exact"), v = column("v_exact");
    EXPECT_EQ(rows[0][k] + rows[0][q] + rows[0][v], "");
    EXPECT_NEAR(std::stod(rows[1][k]), std::stod(run.out[5]), 1e-6 * std::stod(run.out[5]));
    EXPECT_NEAR(std::stod(rows[1][q]), std::stod(run.out[6]), 1e-6 * std::stod(run.out[6]));
    EXPECT_NEAR(std::stod(rows[1][v]), std::stod(run.out[7]), 1e-6 * std::stod(run.out[7]));
}

}  // namespace
