// SPDX-License-Identifier: MIT
// Options > Fit Fundamental Diagram and Options > Cumulative Counts through the script runner:
// on the sample set and on small generated lane images.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"
#include "support/vehicles.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::lines;
using testing_support::readText;
using testing_support::sampleSet;
using testing_support::sampleTruth;
using testing_support::TempDir;

std::vector<std::string> statusLines(const std::string& err) {
    std::vector<std::string> out;
    for (const std::string& line : lines(err))
        if (line.rfind("status: ", 0) == 0) out.push_back(line.substr(8));
    return out;
}

struct SampleCopy {
    TempDir dir;
    SampleCopy() { testing_support::copySampleSet(dir.path()); }
    std::string open() const { return "answer " + quoted(dir / "Open_all.txt") + "\nseed 3\n"; }
};

// Squares over lane 1's three states, each state's rectangle and the quarters of the free and
// discharge ones, then the fit.
std::string lane1Squares() {
    std::string s = "menu mnuSquare\n";
    for (const std::string state : {"free", "jam", "discharge"}) {
        const std::vector<double> r = sampleTruth("lane 1 rect " + state);
        const int x1 = int(r[0]), y1 = int(r[1]), x3 = int(r[2]), y3 = int(r[3]);
        const int xm = (x1 + x3) / 2, ym = (y1 + y3) / 2;
        auto drag = [](int a, int b, int c, int d) {
            return "drag pic(0) " + std::to_string(a) + " " + std::to_string(b) + " " +
                   std::to_string(c) + " " + std::to_string(d) + "\n";
        };
        s += drag(x1, y1, x3, y3);
        if (state == "jam") continue;
        s += drag(x1, y1, xm, ym) + drag(xm, y1, x3, ym) + drag(x1, ym, xm, y3) +
             drag(xm, ym, x3, y3);
    }
    return s;
}

bool reddish(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80;
}

// The fit over lane 1's squares: drawn in red over the points where the diagram puts them,
// told in the status area, logged as a marker after the records, which stay as they were.
TEST(FitMenuE2E, FitsTheShownDiagramDrawsItAndLogsItsMarker) {
    SampleCopy plain, fitted;
    const auto before = e2e::runScript(plain.dir.path(), plain.open() + lane1Squares());
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const auto run = e2e::runScript(fitted.dir.path(), fitted.open() + lane1Squares() +
                                                           "menu mnuFitFundamentalDiagram\n"
                                                           "save picLg(0) diagram.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<std::string> log = lines(readText(fitted.dir / "Edie.txt"));
    std::vector<std::string> expected = lines(readText(plain.dir / "Edie.txt"));
    ASSERT_EQ(log.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.end() - 1), expected);
    const std::string marker = log.back();
    EXPECT_EQ(marker.rfind("**FUNDAMENTAL DIAGRAM:** lane 1, 11 points (", 0), 0u) << marker;
    EXPECT_NE(marker.find(" congested): vf "), std::string::npos) << marker;
    EXPECT_NE(marker.find(", 95 % bootstrap intervals"), std::string::npos) << marker;
    const std::vector<std::string> notes = statusLines(run.err);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), "Fundamental diagram of " +
                                marker.substr(std::string("**FUNDAMENTAL DIAGRAM:** ").size()) +
                                ".");

    // The marker's own numbers: vf and kj.
    auto after = [&](const std::string& key) {
        return std::stod(marker.substr(marker.find(key) + key.size()));
    };
    const double vf = after(": vf "), kj = after(", kj "), kc = after(", kc ");
    EXPECT_NEAR(vf, 90, 2);
    EXPECT_NEAR(kj, 121.4, 6);
    // Red along both branches, where drawQK would put their points (default frame: origin at
    // column 40, row 220, 200 pixels for Kjam 160 and Qmax 3500).
    const QImage diagram(QString::fromStdString((fitted.dir / "diagram.bmp").string()));
    ASSERT_FALSE(diagram.isNull());
    auto redNear = [&](double k, double q) {
        const int col = int(std::lround(40 + 200 * k / 160)),
                  row = int(std::lround(220 - 200 * q / 3500));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (reddish(diagram.pixel(col + dx, row + dy))) return true;
        return false;
    };
    EXPECT_TRUE(redNear(kc / 2, vf * kc / 2)) << "free-flow branch";
    EXPECT_TRUE(redNear((kc + kj) / 2, vf * kc / 2)) << "congested branch";
    EXPECT_FALSE(redNear(kj + 10, 1000)) << "nothing off the triangle";
}

struct NoFit {
    const char* name;
    const char* before;
    const char* note;
};
class FitMenuRefusal : public ::testing::TestWithParam<NoFit> {};

TEST_P(FitMenuRefusal, SaysWhyAndLogsNothing) {
    SampleCopy copy;
    const auto run = e2e::runScript(
        copy.dir.path(), copy.open() + GetParam().before + "menu mnuFitFundamentalDiagram\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> notes = statusLines(run.err);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), GetParam().note);
    EXPECT_EQ(readText(copy.dir / "Edie.txt").find("FUNDAMENTAL"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    TooFewPoints, FitMenuRefusal,
    ::testing::Values(
        NoFit{"NoPoints", "",
              "A fundamental diagram from 0 usable points cannot be computed: no fundamental "
              "diagram is fitted."},
        NoFit{"Cleared",
              "menu mnuSquare\ndrag pic(0) 4 4 464 595\ndrag pic(0) 4 4 200 300\n"
              "menu mnuClearqkiagams\n",
              "A fundamental diagram from 0 usable points cannot be computed: no fundamental "
              "diagram is fitted."},
        NoFit{"OnePoint", "menu mnuSquare\ndrag pic(0) 4 4 464 595\n",
              "A fundamental diagram from 1 usable point cannot be computed: no fundamental "
              "diagram is fitted."}),
    [](const auto& info) { return std::string(info.param.name); });

// Free-flow squares alone: the free-flow line, and the marker says why there is no more.
TEST(FitMenuE2E, FreeFlowPointsGiveTheFreeFlowLineAlone) {
    SampleCopy copy;
    const auto run = e2e::runScript(copy.dir.path(), copy.open() +
                                                         "menu mnuSquare\n"
                                                         "drag pic(0) 4 4 464 595\n"
                                                         "drag pic(0) 4 4 234 300\n"
                                                         "drag pic(0) 234 300 464 595\n"
                                                         "menu mnuFitFundamentalDiagram\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string marker = lines(readText(copy.dir / "Edie.txt")).back();
    EXPECT_EQ(marker.rfind("**FUNDAMENTAL DIAGRAM:** lane 1, 3 points: vf ", 0), 0u) << marker;
    EXPECT_NE(marker.find("; no congested branch: the points support the free-flow line alone"),
              std::string::npos)
        << marker;
    EXPECT_EQ(marker.find(" kj "), std::string::npos) << marker;
}

// ---- Cumulative counts. A generated lane of 116 x 56 pixels for 2 min and 60 m: a column is
// 1 s and a row 1 m (row y is 60 - y metres). A vehicle of the rising diagonal y = c - x is
// met by the counter's probe (its row and the one below) one column before it reaches a row.

// The set lies in a folder of its own, not the one the program runs in: the counts go beside
// the measurement log, into the set's folder.
struct CountScene {
    TempDir root;
    fs::path dir = root / "set";
    explicit CountScene(std::initializer_list<int> vehicles) {
        fs::create_directory(dir);
        QImage lane(116, 56, QImage::Format_RGB32);
        lane.fill(Qt::white);
        for (int c : vehicles)
            for (int x = 0; x < 116; ++x)
                if (c - x >= 0 && c - x < 56) lane.setPixel(x, c - x, qRgb(0, 0, 0));
        EXPECT_TRUE(lane.save(QString::fromStdString((dir / "lane1.bmp").string()), "BMP"));
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n60\n2\n");
    }
    e2e::ScriptRun run(const std::string& lines) const {
        auto r =
            e2e::runScript(root.path(), "answer " + quoted(dir / "Open_all.txt") + "\n" + lines);
        EXPECT_FALSE(fs::exists(root / "Counts_lane_1.csv"));
        return r;
    }
    e2e::ScriptRun count(const std::string& answer) const {
        return run("answer " + answer + "\nmenu mnuCumulativeCounts\n");
    }
};

// One line at 20 m (row 40): the vehicles reach it at 9, 39 and 69 s; q0 fitted to N is one
// vehicle in 30 s.
TEST(CountsMenuE2E, OneLineGivesItsCountsTheObliqueCurveAndTheirFile) {
    const CountScene scene{50, 80, 110};
    const auto run = scene.count("20");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(statusLines(run.err).back(),
              "N-curve of lane 1 at 20 m: 3 vehicles from 9.0 s to 69.0 s; oblique curve with "
              "q0 = 120 veh/h (fitted to N). Wrote Counts_lane_1.csv.");
    EXPECT_EQ(readText(scene.dir / "Counts_lane_1.csv"),
              "t_s,N,N_oblique\n9.000,1,0.700\n39.000,2,0.700\n69.000,3,0.700\n");
    // The user's q0.
    const auto given = scene.count("\"20 q0=360\"");
    ASSERT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(readText(scene.dir / "Counts_lane_1.csv"),
              "t_s,N,N_oblique\n9.000,1,0.100\n39.000,2,-1.900\n69.000,3,-3.900\n");
    EXPECT_EQ(readText(scene.dir / "Edie.txt").find("**"), std::string::npos)
        << "the log holds no counts";
}

// Two lines at 10 m (row 50) and 50 m (row 10), 40 rows apart: every vehicle takes 40 s. The
// vehicle of c = 30 is between them at the start.
TEST(CountsMenuE2E, TwoLinesGiveTheVehiclesBetweenAndTheTravelTimes) {
    const CountScene scene{30, 60, 90, 115};
    const auto run = scene.count("\"10 50\"");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(statusLines(run.err).back(),
              "N-curves of lane 1 at 10 m and 50 m: 3 and 4 vehicles; 1 between them at the "
              "start, at most 2 (at 9.0 s); travel times of 3 vehicles 40.0 to 40.0 s, mean "
              "40.0 s. Wrote Counts_lane_1.csv.");
    EXPECT_EQ(readText(scene.dir / "Counts_lane_1.csv"),
              "t_s,x_m,N_x1,N_x2,between,travel_time_s\n"
              "9.000,10.00,1,0,2,\n"
              "19.000,50.00,1,1,1,\n"
              "39.000,10.00,2,1,2,\n"
              "49.000,50.00,2,2,1,40.000\n"
              "64.000,10.00,3,2,2,\n"
              "79.000,50.00,3,3,1,40.000\n"
              "104.000,50.00,3,4,0,40.000\n");
}

struct CountRefusal {
    const char* name;
    const char* answer;
    const char* note;
};
class CountsMenuRefusal : public ::testing::TestWithParam<CountRefusal> {};

TEST_P(CountsMenuRefusal, SaysWhyAndWritesNothing) {
    const CountScene scene{50};
    const auto run = scene.run(std::string(GetParam().answer) + "menu mnuCumulativeCounts\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(statusLines(run.err).back(), GetParam().note);
    EXPECT_FALSE(fs::exists(scene.dir / "Counts_lane_1.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CountsMenuRefusal,
    ::testing::Values(
        CountRefusal{"Cancelled", "cancel\n", "Cumulative Counts cancelled: no N-curve is drawn."},
        CountRefusal{"NotANumber", "answer ten\n",
                     "Cumulative Counts: 'ten' is not one or two distances in metres (with "
                     "q0=FLOW); no N-curve is drawn."},
        CountRefusal{"ThreeDistances", "answer \"1 2 3\"\n",
                     "Cumulative Counts: '1 2 3' is not one or two distances in metres (with "
                     "q0=FLOW); no N-curve is drawn."},
        CountRefusal{"OffThePicture", "answer 70\n",
                     "A count at 70 m (off the picture) cannot be computed: no N-curve is drawn."},
        CountRefusal{"Downstream first", "answer \"50 10\"\n",
                     "A count between 50 m and 10 m (the first must lie upstream) cannot be "
                     "computed: no N-curves are drawn."}),
    [](const auto& info) {
        std::string n = info.param.name;
        n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
        return n;
    });

// The sample's lane 2 counted at 300 m through the menu: the file's N(t) within one vehicle of
// the simulated vehicles that passed 300 m, at every time.
TEST(CountsMenuE2E, TheSampleCountsMatchItsVehicles) {
    SampleCopy copy;
    const auto run = e2e::runScript(copy.dir.path(), copy.open() +
                                                         "menu mnuNextLane\nanswer 300\n"
                                                         "menu mnuCumulativeCounts\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(statusLines(run.err).back().rfind("N-curve of lane 2 at 300 m: ", 0), 0u);
    std::vector<double> counted;
    for (const std::string& line : lines(readText(copy.dir / "Counts_lane_2.csv")))
        if (line.rfind("t_s", 0) != 0) counted.push_back(std::stod(line));
    std::vector<double> passed;
    for (const auto& path : testing_support::readVehicles(sampleSet() / "vehicles.txt", 2))
        for (std::size_t i = 1; i < path.size(); ++i)
            if (path[i - 1].x < 300 && path[i].x >= 300) {
                const double t = path[i - 1].t + (300 - path[i - 1].x) /
                                                     (path[i].x - path[i - 1].x) *
                                                     (path[i].t - path[i - 1].t);
                if (t >= 0 && t <= 600) passed.push_back(t);
                break;
            }
    std::sort(passed.begin(), passed.end());
    ASSERT_GT(passed.size(), 200u);
    auto n = [](const std::vector<double>& v, double t) {
        return int(std::upper_bound(v.begin(), v.end(), t) - v.begin());
    };
    int worst = 0;
    for (const auto* times : {&counted, &passed})
        for (double t : *times)
            for (double at : {t - 1e-6, t})
                worst = std::max(worst, std::abs(n(counted, at) - n(passed, at)));
    EXPECT_LE(worst, 1);
}

}  // namespace
