// SPDX-License-Identifier: MIT
// Squares dragged at fractional coordinates on the sample set, through the script runner:
// their densities are the states' of truth.txt, as those of the same squares at whole pixels.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;

TEST(FractionalCornersE2E, SquaresReadTheirStatesDensity) {
    struct Drag {
        const char* corners;
        const char* state;
    };
    // Lane 1. The first read k = -19.7 veh/km and the second 64.9 veh/km while their right
    // sides stopped a row above the lower right corner.
    const std::vector<Drag> drags = {
        {"164.127 91.0879 445.224 146.989", "free"},
        {"760.3 20.6 900.7 200.4", "discharge"},
        {"580.3 80.6 620.7 120.4", "jam"},
    };
    testing_support::TempDir dir;
    testing_support::copySampleSet(dir.path());
    std::string script = "answer \"" + (dir / "Open_all.txt").string() + "\"\nmenu mnuSquare\n";
    for (const Drag& d : drags)
        script += std::string("drag pic(0) ") + d.corners + "\nprint lastK\nprint lastQ\n";
    const auto r = e2e::runScript(dir.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2 * drags.size());
    for (std::size_t i = 0; i < drags.size(); ++i) {
        SCOPED_TRACE(drags[i].corners);
        const std::vector<double> truth =
            testing_support::sampleTruth(std::string("lane 1 rect ") + drags[i].state);
        const double k = std::stod(r.out[2 * i]), q = std::stod(r.out[2 * i + 1]);
        EXPECT_NEAR(k, truth[4], 0.03 * truth[4]);
        EXPECT_NEAR(q, truth[5], 0.03 * truth[5] + 1);
    }
}

}  // namespace
