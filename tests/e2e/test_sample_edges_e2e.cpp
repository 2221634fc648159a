// SPDX-License-Identifier: MIT
// The exports on the sample set stay on the road: a trace ends where its trajectory leaves the
// picture, so no exported point lies above the segment's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleEdgesE2E, TracesOfALineNearTheTopEndWhereTheRoadEnds) {
    const testing_support::TempDir dir;
    for (const auto& entry : fs::directory_iterator(testing_support::sampleSet()))
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    // A Line across rows 40 to 60 of lane 1 (about 450 m): its vehicles run on to the top
    // edge, 500 m, within the picture.
    const auto run =
        e2e::runScript(dir.path(), "answer \"" + (dir.path() / "Open_all.txt").string() +
                                       "\"\nmenu mnuLine\ndrag pic(0) 100 40 1500 60\n"
                                       "answer 1\nmenu mnuTrajToTxt\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = testing_support::readText(dir.path() / "traj.txt");
    const double lengthM = testing_support::sampleTruth("length_m").at(0);
    const std::regex pair(R"(\{([-0-9.]+),([-0-9.]+)\})");
    int points = 0;
    double highest = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
        ++points;
        highest = std::max(highest, std::stod((*it)[2]));
    }
    ASSERT_GT(points, 500);
    EXPECT_LE(highest, lengthM) << "a point above the road's end";
    EXPECT_GT(highest, lengthM - 2) << "the traces reach the top rows";
}

}  // namespace
