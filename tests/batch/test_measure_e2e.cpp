// SPDX-License-Identifier: MIT
// kymolane measure on copies of the sample set: the same measurements as a script makes in
// the window, sets in parallel and in folders, bad sets and bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QProcess>

#include "basic/numtext.h"
#include "e2e/run_script.h"
#include "measure/edie_text.h"
#include "results/csv.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using testing_support::lines;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

ProgramRun measure(const fs::path& folder, const std::vector<std::string>& args) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    QStringList list{"measure"};
    for (const std::string& a : args) list << QString::fromStdString(a);
    process.start(QString::fromStdString(e2e::kymolanePath()), list);
    ProgramRun run;
    if (!process.waitForFinished(300000)) {
        process.kill();
        run.err = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// A table as rows of named fields.
using Row = std::map<std::string, std::string>;
std::vector<Row> readTable(const std::string& text) {
    std::size_t pos = 0;
    std::string error;
    const auto header = results::readCsvRecord(text, pos, error);
    EXPECT_TRUE(header) << error;
    std::vector<Row> rows;
    if (!header) return rows;
    while (const auto record = results::readCsvRecord(text, pos, error)) {
        EXPECT_EQ(record->size(), header->size());
        Row row;
        for (std::size_t i = 0; i < header->size() && i < record->size(); ++i)
            row[(*header)[i]] = (*record)[i];
        rows.push_back(row);
    }
    EXPECT_EQ(error, "");
    return rows;
}

// A copy of the sample set's list and lane images in `folder`.
void copySample(const fs::path& folder) {
    fs::create_directories(folder);
    for (const char* name : {"Open_all.txt", "lane1.bmp", "lane2.bmp", "lane3.bmp"})
        fs::copy_file(testing_support::sampleSet() / name, folder / name,
                      fs::copy_options::overwrite_existing);
}

// The sample's scales: lane images of 2400 x 600 pixels, L = 500 m, T = 10 min.
const measure::Scales kSampleScales{500, (2400 + 4) * 15.0 / 10, (600 + 4) * 15.0 / 500};

double number(const Row& row, const std::string& column) {
    return *basic::parseNumber(row.at(column));
}

// The log record of a logged row, as the window writes it from the same numbers.
std::string recordOf(const Row& row) {
    measure::EdieResult r;
    if (!row.at("v_km_h").empty()) r.v = number(row, "v_km_h");
    if (!row.at("k_veh_km").empty()) r.k = number(row, "k_veh_km");
    r.q = number(row, "q_veh_h");
    measure::Quad q;
    for (int i = 0; i < 4; ++i) {
        const std::string p = "p" + std::to_string(i + 1);
        q.X[i] = static_cast<float>(number(row, p + "_col_px"));
        q.Y[i] = static_cast<float>(number(row, p + "_row_px"));
    }
    const int lane = static_cast<int>(number(row, "lane"));
    return measure::recordLine(lane, r, q, kSampleScales).withLineEnd();
}

class MeasureE2E : public ::testing::Test {
protected:
    TempDir dir;
};

// The same measurements through `measure` and through a replayed session: every record the
// window writes to Edie.txt is the record of a logged row, in the same order; the row outside
// the limits is the measurement the window leaves out; the line gives the window's readout.
TEST_F(MeasureE2E, GivesTheNumbersOfTheSameMeasurementsInTheWindow) {
    copySample(dir / "set");
    writeText(dir / "regions.csv",
              "lane,kind,units,x1,y1,x2,y2,x3,options\n"
              "1,platoon,px,560,100,,,,areas=10\n"
              "1,square,px,700,250,900,400,,\n"
              "2,trapezoid,px,700,100,760,300,950,\n"
              "1,loop,px,400,150,,,,dx=50\n"
              "1,square,min_m,2.5,375,3.5,250,,qmax=100\n"
              "3,square,min_m,2.5,375,3.5,250,,\n"
              "1,line,px,641,60,897,484,,\n");
    const ProgramRun run =
        measure(dir.path(), {"--regions", "regions.csv", "--out", "results.csv", "-j", "2",
                             (dir / "set" / "Open_all.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("wrote 'results.csv'"), std::string::npos) << run.err;

    // 2.5 and 3.5 min are columns 601 and 841.4, 375 and 250 m rows 151 and 302.
    const e2e::ScriptRun script =
        e2e::runScript(dir / "set",
                       "answer Open_all.txt\n"
                       "type Text1(7) 10\nrelease pic(0) 560 100\ntype Text1(7) 11\n"
                       "menu mnuSquare\ndrag pic(0) 700 250 900 400\n"
                       "menu mnuTrapezoid\npress pic(1) 700 100\nmove pic(1) 760 300\n"
                       "release pic(1) 760 300\nmove pic(1) 950 300 none\n"
                       "press pic(1) 950 300\nrelease pic(1) 950 300\n"
                       "menu mnuLoopDetector\ntype Text1(3) 50\nrelease pic(0) 400 150\n"
                       "type Text1(3) 10\n"
                       "menu mnuSquare\ntype txtQmax 100\ndrag pic(0) 601 151 841.4 302\n"
                       "type txtQmax 3500\ndrag pic(2) 601 151 841.4 302\n"
                       "menu mnuLine\ndrag pic(0) 641 60 897 484\nprint Text3\n");
    ASSERT_EQ(script.exitCode, 0) << script.err;

    std::vector<std::string> records;
    for (const std::string& line : lines(readText(dir / "set" / "Edie.txt")))
        if (line.size() > 1 && line[0] == ' ' && std::isdigit(static_cast<unsigned char>(line[1])))
            records.push_back(line + "\r\n");

    const std::vector<Row> rows = readTable(readText(dir / "results.csv"));
    ASSERT_EQ(rows.size(), 10u + 1 + 1 + 22 + 1 + 1 + 1);
    std::vector<std::string> logged;
    for (const Row& row : rows) {
        EXPECT_EQ(row.at("source"), (dir / "set" / "Open_all.txt").string());
        if (row.at("status") == "logged") logged.push_back(recordOf(row));
    }
    EXPECT_EQ(logged, records);
    EXPECT_EQ(records.size(), 10u + 1 + 1 + 22 + 1);

    // The window's table beside its log holds the same rows, field for field, but for the
    // time of measuring.
    std::vector<Row> windowRows = readTable(readText(dir / "set" / "Edie.csv"));
    std::vector<Row> measureRows = rows;
    for (Row& row : windowRows) row.erase("time");
    for (Row& row : measureRows) {
        row.erase("time");
        row.erase("source");
    }
    ASSERT_EQ(windowRows.size(), measureRows.size());
    for (std::size_t i = 0; i < windowRows.size(); ++i)
        EXPECT_EQ(windowRows[i], measureRows[i]) << i;

    const Row& outside = rows[34];
    EXPECT_EQ(outside.at("kind"), "square");
    EXPECT_EQ(outside.at("status"), "not logged: outside limits");
    EXPECT_GT(number(outside, "q_veh_h"), 100);

    const Row& line = rows.back();
    EXPECT_EQ(line.at("kind"), "line");
    EXPECT_EQ(line.at("status"), "measured");
    ASSERT_EQ(script.out.size(), 1u);
    const std::string& readout = script.out[0];
    for (const std::string& part :
         {"line v = " + basic::formatFixed(number(line, "line_speed_km_h"), 2) + " km/hr",
          "# vehs = " + line.at("count"),
          "T = " + basic::formatFixed(number(line, "line_duration_s"), 0) + " sec",
          "relative flow = " + basic::formatFixed(number(line, "q_veh_h"), 1)})
        EXPECT_NE(readout.find(part), std::string::npos) << part << " in " << readout;
}

// Folders give every Open_all.txt under them in name order; the table is the same whether the
// sets are measured one at a time or three at a time; a set that cannot be opened does not
// stop the others, its rows say why, and the exit status says that one failed.
TEST_F(MeasureE2E, MeasuresFoldersInParallelAndContinuesPastABadSet) {
    for (const char* day : {"b", "a/x", "c"}) copySample(dir / "study" / day);
    fs::create_directories(dir / "study" / "broken");
    writeText(dir / "study" / "broken" / "Open_all.txt", "1\nmissing.bmp\n500\n10\n");
    writeText(dir / "regions.csv",
              "lane,kind,units,x1,y1,x2,y2\n1,square,px,700,250,900,400\n"
              "2,square,px,100,100,300,300\n");
    std::string tables[2];
    for (int j : {1, 3}) {
        const ProgramRun run = measure(dir.path(), {"--regions", "regions.csv", "-j",
                                                    std::to_string(j), "--out", "-", "study"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("4 sets measured with 2 measurements each; 1 failed"),
                  std::string::npos)
            << run.err;
        std::string& table = tables[j == 1 ? 0 : 1];
        for (Row row : readTable(run.out)) {
            row.erase("time");
            for (const auto& [k, v] : row) table += k + "=" + v + ";";
            table += "\n";
        }
    }
    EXPECT_EQ(tables[0], tables[1]);

    const ProgramRun run = measure(dir.path(), {"--regions", "regions.csv", "--out", "-", "study"});
    const std::vector<Row> rows = readTable(run.out);
    ASSERT_EQ(rows.size(), 8u);
    const std::vector<std::string> sets = {"a/x", "a/x", "b", "b", "broken", "broken", "c", "c"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].at("source"), "study");
        EXPECT_EQ(fs::path(rows[i].at("set")), fs::path("study") / sets[i] / "Open_all.txt");
    }
    for (int i : {4, 5}) {
        EXPECT_EQ(rows[i].at("status"), "refused");
        EXPECT_NE(rows[i].at("reason").find("lane image 1 not loaded"), std::string::npos)
            << rows[i].at("reason");
    }
    EXPECT_EQ(rows[0].at("q_veh_h"), rows[6].at("q_veh_h"));
    EXPECT_EQ(rows[0].at("status"), "logged");
}

// A table that is replaced is kept first, under a name that sorts by time.
TEST_F(MeasureE2E, AnEarlierTableIsKept) {
    copySample(dir / "set");
    writeText(dir / "regions.csv", "lane,kind,units,x1,y1,x2,y2\n1,square,px,700,250,900,400\n");
    writeText(dir / "results.csv", "earlier results\n");
    const ProgramRun run =
        measure(dir.path(), {"--regions", "regions.csv", (dir / "set" / "Open_all.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("results 20")) kept.push_back(entry);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readText(kept[0]), "earlier results\n");
    EXPECT_NE(run.err.find("the earlier table was kept as '" + kept[0].filename().string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readTable(readText(dir / "results.csv")).size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "results.csv.part"));
}

// Bad arguments and a bad regions file end with status 2 before anything is measured.
TEST_F(MeasureE2E, BadArgumentsEndWithStatusTwoAndWriteNothing) {
    copySample(dir / "set");
    writeText(dir / "regions.csv", "lane,kind,units,x1,y1,x2,y2\n1,square,px,700,250,900,400\n");
    writeText(dir / "bad.csv", "lane,kind,units,x1,y1,x2,y2\n1,square,px,700,250,900\n");
    writeText(dir / "wave.csv",
              "lane,kind,units,x1,y1,options\n1,platoon,px,560,100,wave=-15\n"
              "1,platoon,px,560,100,wave=inf\n");
    const std::string set = (dir / "set" / "Open_all.txt").string();
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{set}, "--regions REGIONS.csv is needed"},
        {{"--regions", "regions.csv"}, "no SET given"},
        {{"--regions", "regions.csv", "-j", "0", set}, "-j takes a whole number"},
        {{"--regions", "regions.csv", "--fast", set}, "unknown option '--fast'"},
        {{"--regions", "missing.csv", set}, "cannot read the regions file 'missing.csv'"},
        {{"--regions", "bad.csv", set}, "bad.csv: line 2: y2 '' is not a number"},
        {{"--regions"}, "--regions needs a value"},
        {{"--regions", "wave.csv", set},
         "wave.csv: line 3: wave 'inf' is neither a number of km/h nor estimate"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = measure(dir.path(), c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "results.csv")) << c.says;
    }
    const ProgramRun help = measure(dir.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: kymolane measure --regions"), std::string::npos);
}

// Regions in minutes and metres: the sample's discharge rectangle of lane 1, given by its
// span, measures the simulated traffic over it.
TEST_F(MeasureE2E, RegionsInMinutesAndMetresMeasureTheTruth) {
    copySample(dir / "set");
    const std::vector<double> span = testing_support::sampleTruth("lane 1 rect_span discharge");
    const std::vector<double> truth = testing_support::sampleTruth("lane 1 rect discharge");
    ASSERT_GE(span.size(), 4u);
    ASSERT_GE(truth.size(), 6u);
    writeText(dir / "regions.csv",
              "lane,kind,units,x1,y1,x2,y2\n1,square,min_m," + basic::numberText(span[0]) + "," +
                  basic::numberText(span[3]) + "," + basic::numberText(span[1]) + "," +
                  basic::numberText(span[2]) + "\n");
    const ProgramRun run = measure(dir.path(), {"--regions", "regions.csv", "--out", "-",
                                                (dir / "set" / "Open_all.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Row> rows = readTable(run.out);
    ASSERT_EQ(rows.size(), 1u);
    // truth: X1 Y1 X3 Y3 k q v; the span is given to 1/100 m and 1/10000 min.
    EXPECT_NEAR(number(rows[0], "p1_col_px"), truth[0], 0.6);
    EXPECT_NEAR(number(rows[0], "p3_row_px"), truth[3], 0.6);
    EXPECT_NEAR(number(rows[0], "k_veh_km"), truth[4], 0.03 * truth[4]);
    EXPECT_NEAR(number(rows[0], "q_veh_h"), truth[5], 0.03 * truth[5]);
    EXPECT_NEAR(number(rows[0], "p1_time_min"), span[0], 0.01);
    EXPECT_NEAR(number(rows[0], "p3_distance_m"), span[2], 1);
}

// --help lists every mode and --version names the program and its version.
TEST(Command, HelpAndVersion) {
    QProcess process;
    process.start(QString::fromStdString(e2e::kymolanePath()), {"--help"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 0);
    const std::string help = process.readAllStandardOutput().toStdString();
    for (const char* mode : {"kymolane [PATH]", "kymolane --script FILE",
                             "kymolane measure --regions", "--version", "exit status"})
        EXPECT_NE(help.find(mode), std::string::npos) << mode;
    process.start(QString::fromStdString(e2e::kymolanePath()), {"--version"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "kymolane " KYMO_VERSION "\n");
}

// The progress line goes to standard error on a terminal only (`script` gives the run one).
TEST_F(MeasureE2E, ShowsProgressOnATerminalOnly) {
    copySample(dir / "set");
    writeText(dir / "regions.csv", "lane,kind,units,x1,y1,x2,y2\n1,square,px,700,250,900,400\n");
    const std::string set = (dir / "set" / "Open_all.txt").string();
    const ProgramRun piped =
        measure(dir.path(), {"--regions", "regions.csv", "--out", "-", set, set});
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err.find("\rmeasure:"), std::string::npos) << piped.err;
    if (std::system("command -v script > /dev/null") != 0) GTEST_SKIP() << "no script(1)";
    const std::string command = "cd '" + dir.path().string() + "' && script -qc \"'" +
                                e2e::kymolanePath() +
                                "' measure --regions regions.csv --out t.csv '" + set + "' '" +
                                set + "'\" /dev/null > terminal.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string terminal = readText(dir / "terminal.txt");
    EXPECT_NE(terminal.find("\rmeasure: 2/2 sets, "), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(" sets/s"), std::string::npos) << terminal;
}

}  // namespace

namespace {

// The rows of one kind, without the time of measuring and the source column.
std::vector<Row> rowsOfKind(std::vector<Row> rows, const std::string& kind) {
    std::vector<Row> kept;
    for (Row& row : rows) {
        if (row.at("kind") != kind) continue;
        row.erase("time");
        row.erase("source");
        kept.push_back(row);
    }
    return kept;
}

// wave=estimate measures the lane's wave speed as Edit > Estimate Wave Speed does: the platoon
// areas are those the window measures after that menu entry, and the estimate is the window's
// wave fit row, one per lane however many platoons use it.
TEST_F(MeasureE2E, AnEstimatedWaveSpeedGivesTheWindowsPlatoonAreasAfterEstimateWaveSpeed) {
    copySample(dir / "set");
    writeText(dir / "regions.csv",
              "lane,kind,units,x1,y1,options\n"
              "1,platoon,px,560,100,areas=10;wave=estimate\n"
              "1,platoon,px,900,150,areas=4;wave=estimate\n");
    const ProgramRun run = measure(dir.path(), {"--regions", "regions.csv", "--out", "-",
                                                (dir / "set" / "Open_all.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Row> rows = readTable(run.out);
    ASSERT_EQ(rows.size(), 1u + 10 + 4);

    const e2e::ScriptRun script = e2e::runScript(
        dir / "set",
        "answer Open_all.txt\nmenu mnuEstimateWave\nprint waveSpeed\n"
        "type Text1(7) 10\nrelease pic(0) 560 100\ntype Text1(7) 4\nrelease pic(0) 900 150\n");
    ASSERT_EQ(script.exitCode, 0) << script.err;
    ASSERT_EQ(script.out.size(), 1u);

    // The estimate comes first, where it is made, with its interval and the vehicles it rests on.
    const Row& fit = rows[0];
    EXPECT_EQ(fit.at("kind"), "wave fit");
    EXPECT_EQ(fit.at("lane"), "1");
    EXPECT_EQ(fit.at("status"), "logged");
    const double speed = number(fit, "wave_speed_km_h");
    EXPECT_NEAR(speed, std::stod(script.out[0]), 1e-9 * std::abs(speed));
    EXPECT_LT(number(fit, "wave_speed_low_km_h"), speed);
    EXPECT_GT(number(fit, "wave_speed_high_km_h"), speed);
    EXPECT_GE(number(fit, "count"), 5);
    EXPECT_NE(speed, -19.7624);
    // The window logs the same estimate.
    bool logged = false;
    for (const std::string& line : lines(readText(dir / "set" / "Edie.txt")))
        logged = logged || line.rfind("**NEW WAVE:** ", 0) == 0;
    EXPECT_TRUE(logged);

    // The window's table holds the same estimate and the same areas, field for field.
    const std::vector<Row> window = readTable(readText(dir / "set" / "Edie.csv"));
    EXPECT_EQ(rowsOfKind(window, "wave fit"), rowsOfKind(rows, "wave fit"));
    const std::vector<Row> platoon = rowsOfKind(rows, "platoon area");
    ASSERT_EQ(platoon.size(), 14u);
    EXPECT_EQ(rowsOfKind(window, "platoon area"), platoon);
}

// A given wave speed is the one a Line gesture of that speed leaves for the next platoon
// click; the platoon's areas differ from those of the start value.
TEST_F(MeasureE2E, AGivenWaveSpeedGivesTheWindowsPlatoonAreasAfterALineOfThatSpeed) {
    copySample(dir / "set");
    const e2e::ScriptRun script =
        e2e::runScript(dir / "set",
                       "answer Open_all.txt\nmenu mnuLine\ndrag pic(0) 300 40 700 560\n"
                       "print waveSpeed\nmenu mnuFollowPlatoon\n"
                       "type Text1(7) 10\nrelease pic(0) 560 100\n");
    ASSERT_EQ(script.exitCode, 0) << script.err;
    ASSERT_EQ(script.out.size(), 1u);
    const std::string wave = script.out[0];
    EXPECT_NE(wave, "-19.7624");

    writeText(dir / "regions.csv",
              "lane,kind,units,x1,y1,options\n"
              "1,platoon,px,560,100,areas=10;wave=" +
                  wave +
                  "\n"
                  "1,platoon,px,560,100,areas=10\n"
                  "1,platoon,px,560,100,areas=10;wave=-19.7624\n");
    const ProgramRun run = measure(dir.path(), {"--regions", "regions.csv", "--out", "-",
                                                (dir / "set" / "Open_all.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Row> rows = rowsOfKind(readTable(run.out), "platoon area");
    ASSERT_EQ(rows.size(), 30u);
    const std::vector<Row> given(rows.begin(), rows.begin() + 10);
    EXPECT_EQ(rowsOfKind(readTable(readText(dir / "set" / "Edie.csv")), "platoon area"), given);

    // The start value, left out or given, is the same walk; another speed is another walk.
    const auto corners = [](std::vector<Row> series) {
        std::vector<std::string> c;
        for (const Row& row : series)
            for (const char* p : {"p1_col_px", "p1_row_px", "p4_col_px", "p4_row_px"})
                c.push_back(row.at(p));
        return c;
    };
    const std::vector<Row> start(rows.begin() + 10, rows.begin() + 20);
    const std::vector<Row> startGiven(rows.begin() + 20, rows.end());
    EXPECT_EQ(corners(start), corners(startGiven));
    EXPECT_NE(corners(given), corners(start));
}

// Where no vehicle stops the estimate is refused: the platoon is refused with the reason the
// window gives, no wave fit row is written, the other measurements are made, and the exit
// status says a measurement was refused.
TEST_F(MeasureE2E, AnEstimateRefusedForWantOfStopsRefusesThePlatoon) {
    fs::create_directories(dir / "free");
    testing_support::writeImageSet(dir / "free", 1, 300, 100, 100, 5);
    writeText(dir / "regions.csv",
              "lane,kind,units,x1,y1,x2,y2,options\n"
              "1,platoon,px,20,10,,,areas=2;wave=estimate\n"
              "1,square,px,10,10,200,80,\n"
              "1,platoon,px,20,10,,,areas=2;wave=-15\n");
    const ProgramRun run = measure(dir.path(), {"--regions", "regions.csv", "--out", "-",
                                                (dir / "free" / "Open_all.txt").string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::vector<Row> rows = readTable(run.out);
    ASSERT_EQ(rows.size(), 1u + 1 + 2);
    EXPECT_EQ(rows[0].at("kind"), "platoon area");
    EXPECT_EQ(rows[0].at("status"), "refused");
    EXPECT_EQ(rows[0].at("reason"),
              "Too few stopped vehicles: 0 stop and drive off here, at least 5 are needed to fit "
              "the wave: no platoon batch is built.");
    EXPECT_EQ(rows[1].at("kind"), "square");
    for (const Row& row : rows) EXPECT_NE(row.at("kind"), "wave fit");
    EXPECT_EQ(rows[2].at("kind"), "platoon area");
    EXPECT_NE(rows[2].at("status"), "refused");
}

}  // namespace
