// SPDX-License-Identifier: MIT
#include "import/touching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two trajectories in a 10 x 20 picture: where in a column fewer than two white pixels lie
// between them, the counter reads one crossing.
TEST(TouchingColumns, ColumnsWhereTwoTrajectoriesReadAsOne) {
    struct Seg {
        long id;
        double c0, r0, c1, r1;
    };
    // The share is the part of the picture's 10 columns in which the two trajectories touch, from
    // 0 to 1.
    struct Case {
        const char* name;
        std::vector<Seg> segments;
        double share;
    };
    // Rows 5 and 8 leave rows 6 and 7 white, which is enough; rows 5 and 7 leave only one. In the
    // half case columns 0 to 4 touch and 5 to 9 do not: 5 / 10 = 0.5. Segments with the same id
    // never touch each other, even where they meet in column 4.
    const std::vector<Case> cases = {
        {"two rows between them", {{1, 0, 5, 9, 5}, {2, 0, 8, 9, 8}}, 0},
        {"one white row between them", {{1, 0, 5, 9, 5}, {2, 0, 7, 9, 7}}, 1},
        {"side by side", {{1, 0, 5, 9, 5}, {2, 0, 6, 9, 6}}, 1},
        {"one trajectory in two segments", {{1, 0, 5, 4, 5}, {1, 4, 5, 9, 6}}, 0},
        {"apart for half the columns", {{1, 0, 5, 9, 5}, {2, 0, 6, 4, 6}, {2, 5, 12, 9, 12}}, 0.5},
        // Steep lines cover several rows a column: 2 columns apart horizontally they overlap.
        {"steep and close", {{1, 0, 19, 3, 0}, {2, 1, 19, 4, 0}}, 0.3},
        {"outside the picture", {{1, 0, -5, 9, -5}, {2, 0, -4, 9, -4}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        import::TouchingColumns touching(1, 10, 20);
        for (const Seg& s : c.segments) touching.segment(0, s.id, s.c0, s.r0, s.c1, s.r1);
        EXPECT_DOUBLE_EQ(touching.share(0), c.share);
    }
}

TEST(TouchingColumns, TheReportNamesTheCrowdedLanesAndTheRemedy) {
    import::TouchingColumns touching(3, 100, 20);
    // Ten pairs of steep lines, each pair sharing only column c + 1: 10 of 100 columns, or 10.0 %.
    // Index 1 is lane 2 in the report.
    for (int c = 0; c < 100; c += 10) {
        touching.segment(1, c, c, 0, c + 1, 19);
        // Adding 1000 keeps these ids apart from 0 to 90, so each pair is two trajectories.
        touching.segment(1, c + 1000, c + 1, 0, c + 2, 19);
    }
    EXPECT_EQ(import::touchingReport(touching, 3),
              "trajectories touch (fewer than two white pixels apart, one crossing to the counter) "
              "in 0.0 %, 10.0 %, 0.0 % of the pixel columns of lanes 1 to 3; measurements in lane "
              "2 will count too few vehicles: raise the time and distance resolution (CreateBMP "
              "\u25b8 Import Resolution) and import again");
    // With no segments all shares are 0, and the report ends without the warning and the remedy.
    EXPECT_EQ(import::touchingReport(import::TouchingColumns(2, 10, 10), 2),
              "trajectories touch (fewer than two white pixels apart, one crossing to the counter) "
              "in 0.0 %, 0.0 % of the pixel columns of lanes 1 to 2");
}

}  // namespace
