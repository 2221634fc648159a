// SPDX-License-Identifier: MIT
#include "results/result_row.h"

#include <gtest/gtest.h>

#include <set>

#include "results/csv.h"

namespace {

using results::ResultRow;

// Checks that a row gives one field per column, that each value lands under its own column name,
// that kinds convert to names and back, and that time stamps print in UTC. The lookup helper finds
// a name's position in the column list and reads the same position from the row's fields, so the
// tests rest on both lists having the same length and order.
TEST(ResultRow, EveryColumnHasOneFieldAndItsOwnName) {
    const auto& names = results::columnNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    ResultRow row;
    // The count is taken once with corners set and once without, because an unset value must still
    // occupy its place as an empty field.
    row.corners = {{1, 2, 3, 4}};
    EXPECT_EQ(results::rowFields(row).size(), names.size());
    EXPECT_EQ(results::rowFields(ResultRow{}).size(), names.size());
}

// The field of column `name` in the row.
std::string field(const ResultRow& row, const std::string& name) {
    const auto& names = results::columnNames();
    // The index comes from the names but is used on the fields, so it stays in range only while
    // both lists are equally long.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return results::rowFields(row)[i];
    // Empty is also an expected field value, so a misspelt column has to fail here or it could
    // pass unnoticed.
    ADD_FAILURE() << "no column " << name;
    return {};
}

TEST(ResultRow, ValuesGoUnderTheirColumnsAndMissingOnesStayEmpty) {
    ResultRow row;
    row.time = "2026-12-22T09:41:07.123Z";
    row.set = "/data/day 1/Open_all.txt";
    row.lane = 2;
    row.kind = results::Kind::PlatoonArea;
    row.series = 3;
    row.area = 7;
    row.corners =
        results::cornersOf(measure::Quad::fromBox(10, 20, 30, 40), measure::Scales{500, 150, 15});
    row.count = 12;
    // This needs 17 significant digits; with 16 it would print as 1317.392 and the exact text
    // below would not match.
    row.qVehH = 1317.3919999999998;
    row.kLow = 40.5;
    row.status = results::Status::OutsideLimits;
    EXPECT_EQ(field(row, "set"), "/data/day 1/Open_all.txt");
    EXPECT_EQ(field(row, "lane"), "2");
    EXPECT_EQ(field(row, "kind"), "platoon area");
    EXPECT_EQ(field(row, "series"), "3");
    EXPECT_EQ(field(row, "area"), "7");
    // P3 is the lower right corner (30, 40): 30 columns of 150/15 per minute are 3 minutes,
    // 40 rows of 15/15 per metre are 40 m below the top at L = 500 m.
    EXPECT_EQ(field(row, "p3_col_px"), "30");
    EXPECT_EQ(field(row, "p3_row_px"), "40");
    EXPECT_EQ(field(row, "p3_time_min"), "3");
    EXPECT_EQ(field(row, "p3_distance_m"), "460");
    EXPECT_EQ(field(row, "count"), "12");
    EXPECT_EQ(field(row, "q_veh_h"), "1317.3919999999998");
    EXPECT_EQ(field(row, "k_veh_km"), "");
    EXPECT_EQ(field(row, "k_low"), "40.5");
    EXPECT_EQ(field(row, "q_low"), "");
    EXPECT_EQ(field(row, "tau_s"), "");
    EXPECT_EQ(field(row, "status"), "not logged: outside limits");
}

TEST(ResultRow, KindsAreNamedBothWays) {
    for (auto kind :
         {results::Kind::Square, results::Kind::Trapezoid, results::Kind::Line,
          results::Kind::PlatoonArea, results::Kind::LoopInterval, results::Kind::EtaRecord,
          results::Kind::SpacingRecord, results::Kind::WaveFit})
        EXPECT_EQ(results::kindByName(results::kindName(kind)), kind);
    // An unknown name gives a result that tests as false, not some default kind.
    EXPECT_FALSE(results::kindByName("circle"));
}

TEST(ResultRow, TimeStampsAreUtcToTheMillisecond) {
    const auto when = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(1766396467123LL));  // 2025-12-22 09:41:07.123 UTC
    EXPECT_EQ(results::timeStamp(when), "2025-12-22T09:41:07.123Z");
}

}  // namespace
