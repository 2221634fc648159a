// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "counts/counts_csv.h"
#include "counts/cumulative_counts.h"

namespace {

// A white picture of 100 x 40 pixels on scales of one second per column and one metre per row
// (L = 40 m, so row y is 40 - y metres).
struct Scene {
    QImage image{100, 40, QImage::Format_RGB32};
    Scene() { image.fill(Qt::white); }
    // A vehicle moving downstream one row per column: at row y in column c - y.
    Scene& rising(int c) {
        for (int x = 0; x < 100; ++x)
            if (c - x >= 0 && c - x < 40) image.setPixel(x, c - x, qRgb(0, 0, 0));
        return *this;
    }
    surface::Surface surface() const {
        surface::Surface s;
        s.setScaleMode(surface::ScaleMode::Pixels);
        s.setPicture(image);
        return s;
    }
};
const measure::Scales kScales{40, 15.0 * 60, 15.0};

TEST(CumulativeCounts, EachTrajectoryCrossingTheLineIsCountedAtItsTime) {
    // Vehicles reaching row 30 (10 m) at columns 5, 25 and 60, and one already past it.
    const surface::Surface pic = Scene().rising(35).rising(55).rising(90).rising(20).surface();
    const auto line = counts::countLine(pic, kScales, 10, {});
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->row, 30);
    // The probe reads its row and the one below, so a rising line is met a column early.
    EXPECT_EQ(line->timesS, (std::vector<double>{4, 24, 59}));
    EXPECT_EQ(counts::countBy(*line, 3.9), 0);
    EXPECT_EQ(counts::countBy(*line, 4), 1);
    EXPECT_EQ(counts::countBy(*line, 58), 2);
    EXPECT_EQ(counts::countBy(*line, 1000), 3);
    EXPECT_DOUBLE_EQ(counts::obliqueCount(2, 36, 100), 2 - 1.0);
}

TEST(CumulativeCounts, TwoLinesGiveTheVehiclesBetweenAndTheirTravelTimes) {
    // x1 = 10 m (row 30), x2 = 30 m (row 10): 20 rows, so 20 s between them at one row a second.
    // The vehicle of c = 20 is between them at the start (row 20), the one of c = 8 is past x2.
    const surface::Surface pic =
        Scene().rising(8).rising(20).rising(45).rising(70).rising(99).surface();
    const auto c = counts::countTwoLines(pic, kScales, 10, 30, {});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->vehiclesAtStart, 1);
    EXPECT_EQ(c->upstream.timesS, (std::vector<double>{14, 39, 68}));
    EXPECT_EQ(c->downstream.timesS, (std::vector<double>{9, 34, 59, 88}));
    EXPECT_EQ(c->travelTimesS, (std::vector<double>{20, 20, 20}));
    EXPECT_EQ(counts::vehiclesBetween(*c, 0), 1);
    EXPECT_EQ(counts::vehiclesBetween(*c, 9), 0);
    EXPECT_EQ(counts::vehiclesBetween(*c, 14), 1);
    EXPECT_EQ(counts::vehiclesBetween(*c, 40), 1);
    EXPECT_EQ(counts::vehiclesBetween(*c, 99), 0);

    EXPECT_EQ(counts::countsCsv(*c),
              "t_s,x_m,N_x1,N_x2,between,travel_time_s\n"
              "9.000,30.00,0,1,0,\n"
              "14.000,10.00,1,1,1,\n"
              "34.000,30.00,1,2,0,20.000\n"
              "39.000,10.00,2,2,1,\n"
              "59.000,30.00,2,3,0,20.000\n"
              "68.000,10.00,3,3,1,\n"
              "88.000,30.00,3,4,0,20.000\n");
}

TEST(CumulativeCounts, OneLineCsvHoldsTheCountAndTheObliqueCount) {
    const counts::CountLine line{10, 30, {4, 24, 59}};
    EXPECT_EQ(counts::countsCsv(line, 180),
              "t_s,N,N_oblique\n"
              "4.000,1,0.800\n"
              "24.000,2,0.800\n"
              "59.000,3,0.050\n");
}

TEST(CumulativeCounts, TheCsvIsWrittenBesideAndRenamed) {
    const auto dir = std::filesystem::temp_directory_path() / "kymo_counts_csv";
    std::filesystem::create_directories(dir);
    const auto path = dir / "counts.csv";
    ASSERT_TRUE(counts::writeCsv(path, "t_s,N,N_oblique\n1.000,1,1.000\n"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "t_s,N,N_oblique\n1.000,1,1.000\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "counts.csv.part"));
    EXPECT_FALSE(counts::writeCsv(dir / "no_such_folder" / "counts.csv", "x\n"));
    std::filesystem::remove_all(dir);
}

struct RefusedLine {
    double x1, x2;
    basic::ProblemKind kind;
};
class CountRefusal : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(CountRefusal, IsRefusedWithItsReason) {
    const surface::Surface pic = Scene().rising(35).surface();
    const auto c = counts::countTwoLines(pic, kScales, GetParam().x1, GetParam().x2, {});
    ASSERT_FALSE(c);
    EXPECT_EQ(c.problem().kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CountRefusal,
    ::testing::Values(RefusedLine{30, 10, basic::ProblemKind::NotComputable},    // x2 upstream
                      RefusedLine{10, 10, basic::ProblemKind::NotComputable},    // one line
                      RefusedLine{-5, 10, basic::ProblemKind::NotComputable},    // below the image
                      RefusedLine{10, 41, basic::ProblemKind::NotComputable}));  // above it

TEST(CumulativeCounts, NeedsUsableScalesAndAPicture) {
    const surface::Surface pic = Scene().rising(35).surface();
    EXPECT_EQ(counts::countLine(pic, {40, 0, 15}, 10, {}).problem().kind,
              basic::ProblemKind::ScalesNotUsable);
    EXPECT_EQ(counts::countLine(surface::Surface(), kScales, 10, {}).problem().kind,
              basic::ProblemKind::NoPicture);
}

}  // namespace
