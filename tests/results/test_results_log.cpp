// SPDX-License-Identifier: MIT
#include "results/results_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/image_set_fixture.h"

namespace {

using testing_support::readText;
using testing_support::TempDir;

namespace fs = std::filesystem;

const auto kWhen = std::chrono::system_clock::time_point(
    std::chrono::milliseconds(1766396467123LL));  // 2025-12-22 09:41:07.123 UTC

results::ResultRow aRow(int lane) {
    results::ResultRow row;
    row.lane = lane;
    row.reason = "a, \"quoted\" reason";
    return row;
}

TEST(ResultsLog, TheTableSitsBesideTheLog) {
    EXPECT_EQ(results::tableBeside("/data/Edie.txt"), fs::path("/data/Edie.csv"));
}

TEST(ResultsLog, StartsWithTheHeaderAndAppendsRows) {
    TempDir dir;
    basic::TextLog log;
    const auto restart = results::restartTable(log, dir / "Edie.csv", kWhen);
    ASSERT_TRUE(restart.status);
    EXPECT_TRUE(restart.kept.empty());
    ASSERT_TRUE(results::appendRow(log, aRow(1)));
    ASSERT_TRUE(results::appendRow(log, aRow(2)));
    // Each row is on disk as soon as it is written.
    EXPECT_EQ(readText(dir / "Edie.csv"),
              results::headerLine() + results::rowLine(aRow(1)) + results::rowLine(aRow(2)));
}

// A restart keeps the earlier table under a name that sorts by time; nothing is lost.
TEST(ResultsLog, ARestartKeepsTheEarlierTable) {
    TempDir dir;
    basic::TextLog log;
    ASSERT_TRUE(results::restartTable(log, dir / "Edie.csv", kWhen).status);
    ASSERT_TRUE(results::appendRow(log, aRow(1)));
    const std::string first = readText(dir / "Edie.csv");
    const auto restart = results::restartTable(log, dir / "Edie.csv", kWhen);
    ASSERT_TRUE(restart.status);
    EXPECT_EQ(restart.kept, dir / "Edie 2025-12-22 09-41-07.123.csv");
    EXPECT_EQ(readText(restart.kept), first);
    EXPECT_EQ(readText(dir / "Edie.csv"), results::headerLine());
    // A table that was not there needs no copy.
    EXPECT_TRUE(results::restartTable(log, dir / "other.csv", kWhen).kept.empty());
}

TEST(ResultsLog, ARowWithoutAnOpenTableIsRefused) {
    basic::TextLog log;
    EXPECT_FALSE(results::appendRow(log, aRow(1)));
}

}  // namespace
