// SPDX-License-Identifier: MIT
// The three gestures that start the wave analysis, driven through the script runner: the
// Click (eta), the Click (h-s) and the Line with "Plot &eta in line mode". Generated lanes of
// 296 x 96 pixels, L = 100 m and T = 5 min, so a column is one second and a row one metre;
// then Click (eta) inside the sample set's stop-and-go waves against the simulation's truth.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"
#include "wave_fixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::readText;
using testing_support::TempDir;
using wave_test::lines;
using wave_test::numbers;
using wave_test::Scene;

constexpr QRgb kRed = 0xff0000;
// The picture of a panel with the narrowest frame: 150 + 70 by 234 pixels of frame, less the
// 2-pixel border on every side.
constexpr int kPanelW = 216, kPanelH = 230;

QImage picture(const fs::path& file) {
    return QImage(QString::fromStdString(file.string()));
}

const std::string kHeader = " Lane         Speed         Density       Flow          X1";
const std::string kEtaTitles = "img  time    tau     d   Vleader     k   q";

// An eta record of a follower creeping 10 s and 10 m behind its leader at 1.8 km/h, with the
// wave line of -3.6 km/h: k = 150 * 3.6 / 5.4 / (10 / 1.5) = 15 veh/km and q = 27 veh/h.
std::string creepingRecord(int timeS) {
    std::string time = " " + std::to_string(timeS) + " ";
    time.resize(14, ' ');
    return " 1            " + time + " 10           " + " 10           " + " 1.8          " +
           " 15           " + " 27 ";
}

class WaveGesturesE2E : public ::testing::Test {
protected:
    TempDir dir;

    void write(const Scene& scene) {
        scene.save(dir / "lane1.bmp");
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n100\n5\n");
    }
    e2e::ScriptRun run(const std::string& body) {
        return e2e::runScript(dir.path(), "answer " + quoted(dir / "Open_all.txt") + "\n" + body);
    }
    std::vector<std::string> log() { return lines(readText(dir / "Edie.txt")); }
};

// A line drawn at 45 degrees down the picture where it crosses nothing sets the wave speed to
// -3.6 km/h; a click on the follower then measures it every 10 s until its leader point
// reaches the top ten rows.
TEST_F(WaveGesturesE2E, ClickEtaOnTheFollower) {
    Scene scene(296, 96);
    scene.creeping(60, 0, 295).creeping(75, 0, 295);
    write(scene);
    const auto r =
        run("menu mnuLine\n"
            "drag pic(0) 160 40 200 80\n"
            "menu mnuEta\n"
            "press pic(0) 40 55\n"
            "release pic(0) 40 55\n"
            "print Text3\n"
            "save picLg(0) panel.bmp\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::vector<std::string>{"10.0-10.0-10.0-10.0-10.0-10.0-10.0-10.0-"});
    std::vector<std::string> expected = {kHeader, "**NEW LINE:**",
                                         "**NEW Eta:**, w=            -3.6 ", kEtaTitles};
    for (int t = 40; t <= 110; t += 10) expected.push_back(creepingRecord(t));
    EXPECT_EQ(log(), expected);

    // Spacing against leader speed: eight equal points at (10 m, 1.8 km/h) on axes to 10 m and
    // 1.98 km/h, the last one's red mark around (190, 36.4).
    const QImage panel = picture(dir / "panel.bmp");
    ASSERT_EQ(panel.width(), kPanelW);
    ASSERT_EQ(panel.height(), kPanelH);
    EXPECT_EQ(panel.pixel(193, 36) & 0xffffff, kRed);
}

// A click on a stopped follower below a creeping leader: the spacing grows by 5 m every
// 10 s. tau along the vertical line is 1/9999 column per row of the climb (bad, as titled),
// and k and q follow from it with the wave speed -19.7624 km/h.
TEST_F(WaveGesturesE2E, ClickHsWritesTheLogOutTxtAndTheSpacingPicture) {
    Scene scene(296, 96);
    scene.creeping(60, 0, 295).stopped(80, 0, 295);
    write(scene);
    const auto r =
        run("menu mnuHeadSpace\n"
            "press pic(0) 40 80\n"
            "release pic(0) 40 80\n"
            "print Text3\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::vector<std::string>{"0.0-0.0-0.0-0.0-0.0-0.0-0.0-"});
    const std::vector<std::string> expectedLog = {
        kHeader,
        "**NEW Spacings_for_LC; Origin lane:0 **",
        "lane  time(s)    tau(bad)  Spacing(m)   Vleader(kph)     k(bad)   q(bad)",
        " 1             40            .00400040003995628          40            1.8           "
        "51549.1706170584            92788.5071107051 ",
        " 1             50            .00450045004495081          45            1.8           "
        "45821.4849929408            82478.6729872935 ",
        " 1             60            .00500050004994534          50            1.8           "
        "41239.3364936467            74230.8056885641 ",
        " 1             70            .00550055005533068          55            1.8           "
        "37490.3059006516            67482.5506211729 ",
        " 1             80            .00600060006036074          60            1.8           "
        "34366.113742264             61859.0047360752 ",
        " 1             90            .0065006500653908           65            1.8           "
        "31722.5665313206            57100.6197563771 ",
        " 1             100           .00700070007042086          70            1.8           "
        "29456.6689219406            53022.004059493 ",
    };
    EXPECT_EQ(log(), expectedLog);
    const std::vector<std::string> expectedOut = {
        "Lane          Tme, s        Spacing(m)    Vleader(kph)",
        " 1             40            40            1.8 ",
        " 1             50            45            1.8 ",
        " 1             60            50            1.8 ",
        " 1             70            55            1.8 ",
        " 1             80            60            1.8 ",
        " 1             90            65            1.8 ",
        " 1             100           70            1.8 ",
    };
    EXPECT_EQ(lines(readText(dir / "out" / "out.txt")), expectedOut);
    const QImage panel = picture(dir / "out" / "Spacing_lane_1.bmp");
    EXPECT_EQ(panel.width(), kPanelW);
    EXPECT_EQ(panel.height(), kPanelH);
}

// Three creeping vehicles, each 10 s and 10 m behind the one before; the line at 45 degrees
// meets them at (30, 45), (40, 55) and (50, 65) and is the wave line of their series. The
// first has no leader in the picture, so its series records nothing; the others follow their
// leaders until those reach the top ten rows.
TEST_F(WaveGesturesE2E, LineWithEtaPlotsOneSeriesPerCrossingVehicle) {
    Scene scene(296, 96);
    scene.creeping(60, 0, 295).creeping(75, 0, 295).creeping(90, 0, 295);
    write(scene);
    const auto r =
        run("menu mnuLine\n"
            "menu mnuPlot_eta_in_line_mode\n"
            "drag pic(0) 25 40 65 80\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string marker = "**NEW Eta:**, w=            -3.6 ";
    std::vector<std::string> expected = {kHeader,    "**NEW LINE:**", marker,
                                         kEtaTitles, marker,          kEtaTitles};
    for (int t = 40; t <= 110; t += 10) expected.push_back(creepingRecord(t));
    expected.push_back(marker);
    expected.push_back(kEtaTitles);
    for (int t = 50; t <= 140; t += 10) expected.push_back(creepingRecord(t));
    EXPECT_EQ(log(), expected);
    for (const char* name : {"eta_1.bmp", "eta_2.bmp", "eta_3.bmp"}) {
        const QImage panel = picture(dir / "out" / name);
        EXPECT_EQ(panel.width(), kPanelW) << name;
        EXPECT_EQ(panel.height(), kPanelH) << name;
    }
}

// ---- The sample set: a signal stops each lane for 40 s and the queue discharges behind a
// backward wave of -19.764 km/h. Newell's model behind it moves every congested follower
// exactly tau = 1.5 s and d = 8.235 m from its leader along that wave line.

class WaveSampleSet : public ::testing::Test {
protected:
    static fs::path dir() { return testing_support::sampleSet(); }

    static std::vector<double> truth(const std::string& key) {
        return testing_support::sampleTruth(key);
    }
};

// In each lane a click on the stopped vehicle nearest the middle of the truth's jam rectangle.
// The records made while the leader stands in the queue (Vleader 0) must give the true tau
// and d. Once the follower drives off, the wave line meets steep trajectories head on, and the
// backward walk, which crosses up to vehs in platoon (5) trajectories it lands on, may then
// measure a leader further ahead; those records are not the subject here.
//
// How near: the walk's two ends are pixel rows on the follower and on the leader, each
// trajectory drawn within half a row of the simulated position, so d is within one row
// (L / (h + 4) = 500/604 m) of the true spacing. Along the wave line a row takes 1/s columns,
// s = 1.655 rows per column, so tau = d / |w| is within 1/s columns of 0.2496 s = 0.151 s,
// less than one column. The default wave speed, -19.7624 km/h, differs from the simulation's
// by 0.01 %, far below that.
TEST_F(WaveSampleSet, ClickEtaInTheJamMeasuresTheTrueTauAndSpacing) {
    const double tauS = truth("tau_s")[0];
    const double dM = truth("jam_spacing_m")[0];
    const double rowM = truth("length_m")[0] / (truth("height_px")[0] + 4);
    const double columnS = truth("duration_min")[0] * 60 / (truth("width_px")[0] + 4);
    const double waveMps = -truth("wave_speed_kmh")[0] / 3.6;
    const double rowsPerColumn = waveMps * columnS / rowM;
    const double dTolerance = rowM;
    const double tauTolerance = columnS / rowsPerColumn;
    ASSERT_LT(tauTolerance, columnS);

    std::string script = "answer " + quoted(dir() / "Open_all.txt") + "\nmenu mnuEta\n";
    const int lanes = static_cast<int>(truth("lanes")[0]);
    for (int lane = 1; lane <= lanes; ++lane) {
        const std::vector<double> rect = truth("lane " + std::to_string(lane) + " rect jam");
        const QImage image = picture(dir() / ("lane" + std::to_string(lane) + ".bmp"));
        const int x = static_cast<int>((rect[0] + rect[2]) / 2);
        const auto stopped = [&](int y) {
            for (int dx : {-1, 0, 1})
                if ((image.pixel(x + dx, y) & 0xffffff) == 0xffffff) return false;
            return true;
        };
        int y = static_cast<int>(rect[1]);
        while (y < rect[3] && !stopped(y)) ++y;
        ASSERT_LT(y, rect[3]) << "a stopped vehicle in lane " << lane;
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        const std::string pic = "pic(" + std::to_string(lane - 1) + ")";
        script += "press " + pic + at + "release " + pic + at;
    }
    const auto r = e2e::runScript(dir(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<int> inJam(lanes + 1, 0);
    for (const std::string& line : lines(readText(dir() / "Edie.txt"))) {
        const std::vector<double> rec = numbers(line);
        if (rec.size() != 7 || rec[4] != 0) continue;
        const int lane = static_cast<int>(rec[0]);
        ASSERT_TRUE(lane >= 1 && lane <= lanes) << line;
        inJam[lane] += 1;
        EXPECT_NEAR(rec[2], tauS, tauTolerance) << line;
        EXPECT_NEAR(rec[3], dM, dTolerance) << line;
    }
    for (int lane = 1; lane <= lanes; ++lane) EXPECT_GE(inJam[lane], 2) << "lane " << lane;
}

}  // namespace
