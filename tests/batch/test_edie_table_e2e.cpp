// SPDX-License-Identifier: MIT
// Edie.csv in the window's sessions: a row per measurement beside the log, kept with the log
// when a set is opened again, numbers with a decimal point whatever the locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "e2e/run_script.h"
#include "results/csv.h"
#include "results/result_row.h"
#include "results/results_log.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

// The records of a table, header first.
std::vector<std::vector<std::string>> records(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::size_t pos = 0;
    std::string error;
    while (auto r = results::readCsvRecord(text, pos, error)) out.push_back(*r);
    EXPECT_EQ(error, "");
    return out;
}

std::size_t column(const std::string& name) {
    const auto& names = results::columnNames();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// A lane 60 m long over 2 min, one vehicle at 1 m/s: a column is 1 s, a row 1 m.
class EdieTableE2E : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        QImage lane(116, 56, QImage::Format_RGB32);
        lane.fill(Qt::white);
        for (int x = 0; x < 56; ++x) lane.setPixel(x, 55 - x, qRgb(0, 0, 0));
        lane.save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP");
        writeText(dir / "Open_all.txt", "1\nlane1.bmp\n60\n2\n");
    }
    std::string open() const { return "answer \"" + (dir / "Open_all.txt").string() + "\"\n"; }
};

TEST_F(EdieTableE2E, EveryMeasurementIsARowAndARestartKeepsTheTableWithTheLog) {
    const e2e::ScriptRun run = e2e::runScript(
        dir.path(), open() +
                        "menu mnuSquare\ndrag pic(0) 10 10 40 40\n"  // crossed: logged
                        "type txtQmax 1\ndrag pic(0) 10 10 40 40\n"  // above Qmax: not logged
                        "type txtQmax 3500\n"
                        "menu mnuLine\ndrag pic(0) 5 30 60 30\n"  // a line: its own row
                        "drag pic(0) 80 5 100 5\n"                // crossed by nothing
                        + open() + "menu mnuOpen\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<fs::path> keptTables, keptLogs;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Edie ") && name.ends_with(".csv")) keptTables.push_back(entry);
        if (name.starts_with("Edie ") && name.ends_with(".txt")) keptLogs.push_back(entry);
    }
    ASSERT_EQ(keptTables.size(), 1u);
    ASSERT_EQ(keptLogs.size(), 1u);
    // The two copies of one restart have one stem.
    EXPECT_EQ(keptTables[0].stem(), keptLogs[0].stem());
    EXPECT_EQ(readText(dir / "Edie.csv"), results::headerLine());

    const auto table = records(readText(keptTables[0]));
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0], results::columnNames());
    const std::vector<std::string> kinds = {"square", "square", "line", "line"};
    const std::vector<std::string> statuses = {"logged", "not logged: outside limits", "measured",
                                               "not logged"};
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i][column("kind")], kinds[i - 1]);
        EXPECT_EQ(table[i][column("status")], statuses[i - 1]);
        EXPECT_EQ(table[i][column("set")], (dir / "Open_all.txt").string());
        EXPECT_EQ(table[i][column("lane")], "1");
    }
    // The vehicle at 1 m/s runs 25 m in 25 s of the 30 s x 30 m box (from its lower side to
    // its right side): q = 100 veh/h and v = 3.6 km/h, give or take a pixel in 25 (4 %).
    const auto value = [&](std::size_t row, const char* name) {
        return std::stod(table[row][column(name)]);
    };
    EXPECT_NEAR(value(1, "q_veh_h"), 100, 100 * 0.06);
    EXPECT_NEAR(value(1, "v_km_h"), 3.6, 0.1);
    EXPECT_EQ(table[1][column("count")], "2");
    EXPECT_NE(table[2][column("reason")].find("lies outside the limits of the log"),
              std::string::npos);
    EXPECT_EQ(table[3][column("count")], "1");
    EXPECT_NEAR(value(3, "line_duration_s"), 55, 1e-9);
    // The line's flow with the bounds of its count: the one crossing lies well inside the
    // line, so no vehicle can have been missed or taken in at an end.
    EXPECT_EQ(value(3, "q_low"), value(3, "q_veh_h"));
    EXPECT_EQ(value(3, "q_high"), value(3, "q_veh_h"));
    EXPECT_EQ(table[4][column("count")], "0");
    EXPECT_NE(table[4][column("reason")].find("no trajectory crosses the line"), std::string::npos);
}

// Under a locale with a decimal comma the window's table keeps the point (the log's own
// numbers are as they always were).
TEST_F(EdieTableE2E, NumbersKeepThePointUnderALocaleWithADecimalComma) {
    const fs::path locales = dir / "locales";
    fs::create_directories(locales);
    const std::string make =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' > /dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no locale with a decimal comma";
    writeText(dir / "session.kymo", open() + "menu mnuSquare\ndrag pic(0) 10 10 40 40\n");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOCPATH", QString::fromStdString(locales.string()));
    env.insert("LC_ALL", "de_DE.UTF-8");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    process.start(QString::fromStdString(e2e::kymolanePath()),
                  {"--script", QString::fromStdString((dir / "session.kymo").string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const auto table = records(readText(dir / "Edie.csv"));
    ASSERT_EQ(table.size(), 2u);
    const std::string q = table[1][column("q_veh_h")];
    EXPECT_NE(q.find('.'), std::string::npos) << q;
    EXPECT_EQ(table[1].size(), results::columnNames().size());
}

// A fundamental diagram fitted to free-flow squares of the sample (vehicles at 90 km/h) is a
// row of its own: the free-flow speed, no congested branch, and why.
TEST(EdieTableFitE2E, AFittedDiagramIsARow) {
    TempDir dir;
    testing_support::copySampleSet(dir.path());
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(),
                       "answer Open_all.txt\nmenu mnuSquare\n"
                       "drag pic(0) 4 4 464 595\ndrag pic(0) 4 4 234 300\n"
                       "drag pic(0) 234 300 464 595\nmenu mnuFitFundamentalDiagram\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto table = records(readText(dir / "Edie.csv"));
    ASSERT_EQ(table.size(), 5u);
    const auto& fit = table[4];
    EXPECT_EQ(fit[column("kind")], "fundamental diagram");
    EXPECT_EQ(fit[column("status")], "logged");
    EXPECT_EQ(fit[column("count")], "3");
    EXPECT_NEAR(std::stod(fit[column("v_km_h")]), 90, 2);
    EXPECT_LE(std::stod(fit[column("v_low")]), std::stod(fit[column("v_high")]));
    EXPECT_EQ(fit[column("q_veh_h")], "");
    EXPECT_EQ(fit[column("wave_speed_km_h")], "");
    EXPECT_NE(fit[column("reason")], "");
}

}  // namespace
