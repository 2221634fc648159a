// SPDX-License-Identifier: MIT
// The files of the paths and pairs: their exact text on small cases, and the NGSIM layout
// read back by the import's own reader.
#include <gtest/gtest.h>

#include "extract/path_files.h"
#include "import/ngsim_reader.h"
#include "support/image_set_fixture.h"

namespace {

using testing_support::readText;
using testing_support::TempDir;

// A column a second and a row a metre: 96 x 96 pixels over 100 m and 100 s.
const measure::Scales kUnit = extract::laneScales(96, 96, 100, 100.0 / 60);

std::vector<extract::Path> twoPaths() {
    extract::Path a{1, {{10, 50, false}, {11, 48.5, false}, {12, 47, true}}};
    extract::Path b{2, {{30, 90.25, false}, {31, 90.25, false}}};
    return {a, b};
}

TEST(PathFiles, PathsCsvHoldsEveryPointInSecondsMetresAndPixels) {
    TempDir dir;
    ASSERT_TRUE(extract::writePathsCsv(dir / "paths1.csv", twoPaths(), kUnit));
    EXPECT_EQ(readText(dir / "paths1.csv"),
              "vehicle,t_s,x_m,column,row\n"
              "1,10.000,50.000,10.000,50.000\n"
              "1,11.000,51.500,11.000,48.500\n"
              "1,12.000,53.000,12.000,47.000\n"
              "2,30.000,9.750,30.000,90.250\n"
              "2,31.000,9.750,31.000,90.250\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "paths1.csv.part"));
}

TEST(PathFiles, PairsCsvHoldsOneLineAPair) {
    TempDir dir;
    ASSERT_TRUE(
        extract::writePairsCsv(dir / "pairs1.csv", {{3, 4, 1.5, 8.25, 0.125, 100, 130.5, 31}}));
    EXPECT_EQ(readText(dir / "pairs1.csv"),
              "leader,follower,tau_s,d_m,residual_m,from_s,to_s,points\n"
              "3,4,1.500,8.250,0.125,100.000,130.500,31\n");
}

TEST(PathFiles, AFileThatCannotBeWrittenSaysSoAndLeavesNothing) {
    TempDir dir;
    const basic::Status s = extract::writePathsCsv(dir / "no" / "paths1.csv", twoPaths(), kUnit);
    EXPECT_FALSE(s);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// 0.1 s frames over each path's span; the import's reader takes every line as a record.
TEST(PathFiles, NgsimLayoutReadsBackAsRecords) {
    TempDir dir;
    const std::vector<extract::Path> lane2 = twoPaths();
    const extract::LanePaths lanes[] = {{2, &lane2, kUnit}};
    ASSERT_TRUE(extract::writeNgsimFile(dir / "paths_ngsim.txt", lanes));
    import::NgsimReader reader;
    ASSERT_TRUE(reader.open(dir / "paths_ngsim.txt"));
    import::NgsimRecord r;
    int records = 0;
    while (reader.next(r)) {
        ++records;
        ASSERT_EQ(r.laneId(), 2);
        const double t = (r.globalTimeMs() - extract::kNgsimEpochMs) / 1000;
        if (r.vehicleId() == 1) {
            // 1.5 m a second up from 50 m at 10 s.
            EXPECT_NEAR(r.localYFt() * 0.3048, 50 + 1.5 * (t - 10), 1e-3) << r.line;
            EXPECT_NEAR(r.velocityFtS() * 0.3048, 1.5, 1e-3) << r.line;
        } else {
            EXPECT_EQ(r.vehicleId(), 2);
            EXPECT_NEAR(r.localYFt() * 0.3048, 9.75, 1e-3) << r.line;
        }
    }
    EXPECT_TRUE(reader.problems().empty());
    EXPECT_EQ(records, 21 + 11);  // 10.0 .. 12.0 s and 30.0 .. 31.0 s
}

}  // namespace
