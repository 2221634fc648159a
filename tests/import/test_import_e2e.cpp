// SPDX-License-Identifier: MIT
// The program end to end: "&From NGSIM" on the sample's ngsim.txt (written by samplegen with
// the sample image set and its truth), measuring squares on the lane images it makes, and
// "From &Orvex" through a script's answer line.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/run_script.h"
#include "import/ngsim_reader.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using e2e::runScript;
using testing_support::TempDir;

constexpr double kWu = 15;                      // window units per pixel
constexpr double kRowM = 640 / (3200.0 / kWu);  // metres a pixel row of the NGSIM images spans
constexpr double kColS = 60 / (450 / kWu);      // seconds a pixel column spans

std::string quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// The sample set, made once for the suite.
class ImportE2E : public ::testing::Test {
protected:
    static const fs::path& sample() { return testing_support::sampleSet(); }

    // A run in its own folder (the import makes Edie.txt in the NGSIM file's folder).
    TempDir work;
};
struct JamRect {
    int lane;
    double t1Min, t3Min, xLowM, xHighM;
    double kVpkm;
};

// The jam rectangles of truth.txt: "lane N rect jam X1 Y1 X3 Y3 K Q V" gives k, and
// "lane N rect_span jam T1 T3 XLOW XHIGH" the same rectangle in minutes and metres.
std::vector<JamRect> jamRects(const fs::path& truth) {
    std::vector<JamRect> rects;
    std::ifstream in(truth);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        std::string word, key, state;
        int lane = 0;
        if (!(s >> word >> lane >> key >> state) || word != "lane" || state != "jam") continue;
        if (key == "rect") {
            int x1, y1, x3, y3;
            double k;
            s >> x1 >> y1 >> x3 >> y3 >> k;
            rects.push_back({lane, 0, 0, 0, 0, k});
        } else if (key == "rect_span" && !rects.empty() && rects.back().lane == lane) {
            s >> rects.back().t1Min >> rects.back().t3Min >> rects.back().xLowM >>
                rects.back().xHighM;
        }
    }
    return rects;
}

// k and q of a readout "v = 0.0 km/hr, k = 8.1 veh/km, and q = 0.0 veh/hr".
bool readout(const std::string& text, double& k, double& q) {
    return std::sscanf(text.c_str(), "v = %*s km/hr, k = %lf veh/km, and q = %lf veh/hr", &k, &q) ==
           2;
}

// ngsim.txt as the published files are laid out, and the same vehicles as vehicles.txt.
TEST_F(ImportE2E, SampleNgsimFileHasThePublishedLayout) {
    import::NgsimReader reader;
    ASSERT_EQ(reader.open(sample() / "ngsim.txt"), "");
    struct Sample {
        int lane;
        long frame;
        double positionM;
        bool operator<(const Sample& o) const {
            return std::tie(lane, frame, positionM) < std::tie(o.lane, o.frame, o.positionM);
        }
    };
    std::vector<Sample> fromNgsim;
    import::NgsimRecord r;
    double id = 0, frame = 0, total = 0;
    long recordsOfVehicle = 0;
    while (reader.next(r)) {
        const auto& c = r.column;
        if (c[0] != id) {
            ASSERT_EQ(recordsOfVehicle, total) << "vehicle " << id;
            ASSERT_EQ(c[0], id + 1) << "line " << r.line;  // vehicles in order, each once
            id = c[0];
            total = c[2];
            recordsOfVehicle = 0;
        } else {
            ASSERT_EQ(c[1], frame + 1) << "line " << r.line;  // consecutive 0.1 s frames
        }
        frame = c[1];
        ++recordsOfVehicle;
        ASSERT_EQ(c[3], 1118847600000 + 100 * (frame - 1)) << "line " << r.line;
        ASSERT_TRUE(c[13] >= 1 && c[13] <= 3) << "line " << r.line;
        ASSERT_TRUE(c[10] == 2 || c[10] == 3) << "line " << r.line;
        ASSERT_TRUE(c[11] >= 0 && c[11] < 90) << "line " << r.line;  // ft/s: at most 90 km/h
        fromNgsim.push_back({static_cast<int>(c[13]), static_cast<long>(frame), c[5] * 0.3048});
    }
    EXPECT_TRUE(reader.problems().empty()) << reader.problems().summary("line");
    EXPECT_EQ(recordsOfVehicle, total);

    std::vector<Sample> fromVehicles;
    std::ifstream in(sample() / "vehicles.txt");
    int lane, vid;
    double t, x, v;
    while (in >> lane >> vid >> t >> x >> v)
        fromVehicles.push_back({lane, std::lround(t * 10) + 1, x});
    ASSERT_EQ(fromNgsim.size(), fromVehicles.size());
    std::sort(fromNgsim.begin(), fromNgsim.end());
    std::sort(fromVehicles.begin(), fromVehicles.end());
    for (std::size_t i = 0; i < fromNgsim.size(); ++i) {
        ASSERT_EQ(fromNgsim[i].lane, fromVehicles[i].lane);
        ASSERT_EQ(fromNgsim[i].frame, fromVehicles[i].frame);
        ASSERT_NEAR(fromNgsim[i].positionM, fromVehicles[i].positionM, 0.002);
    }
}

TEST_F(ImportE2E, ImportsTheSampleNgsimFile) {
    const fs::path ngsim = sample() / "ngsim.txt";
    ASSERT_TRUE(fs::exists(ngsim));
    std::string script = "cancel\nanswer " + quoted(ngsim) +
                         "\nmenu mnuFromNGSIM\n"
                         "print ML\nprint tf\nprint xf\nprint Text4\nprint Text1(0)\n"
                         "print ActivePic\nprint NotLoadedYet\nprint pic(0).Width\n"
                         "print pic(0).Height\nprint pic(6).Width\nprint txtNfileName\n"
                         "print Text3\n";
    for (int i = 0; i < 7; ++i)
        script += "save pic(" + std::to_string(i) + ") " +
                  quoted(work / ("lane" + std::to_string(i + 1) + ".png")) + "\n";
    const auto run = runScript(work.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One note: what was drawn, at the import's own resolution, and where trajectories touch:
    // at 2 s a column the free flow of lanes 1 to 3 is not resolved.
    EXPECT_NE(run.err.find("status: From NGSIM: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" at 2 s a column and 3 m a row; "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; measurements in lanes 1, 2, 3 will count too few vehicles: raise "
                           "the time and distance resolution"),
              std::string::npos)
        << run.err;
    ASSERT_EQ(run.out.size(), 12u);
    const std::vector<std::string> head(run.out.begin(), run.out.begin() + 11);
    EXPECT_EQ(head, (std::vector<std::string>{"7", "450", "5", "640", "6", "5", "0", "6750", "3200",
                                              "6750", "ngsim.txt"}));
    // Mean lengths: cars of 13 to 18 ft with a truck of 26 ft in twenty, in lanes 1 to 3.
    double means[3];
    ASSERT_EQ(std::sscanf(run.out[11].c_str(), "%lf ; %lf ; %lf ; 0 ; 0 ; 0 ; 0 ; ", &means[0],
                          &means[1], &means[2]),
              3)
        << run.out[11];
    for (double m : means) EXPECT_NEAR(m, 16, 1);
    EXPECT_EQ(testing_support::readText(sample() / "Edie.txt"),
              " Lane         Speed         Density       Flow\r\n");

    // 446 x 209 pixels; the sample's 500 m and 10 minutes fill rows 47 to 208 and columns
    // 0 to 300. Stopped cars are drawn at 0 ft/s: RGB (0, 94, 1); lanes 4 to 7 stay white.
    for (int lane = 1; lane <= 7; ++lane) {
        QImage image(
            QString::fromStdString((work / ("lane" + std::to_string(lane) + ".png")).string()));
        ASSERT_EQ(image.width(), 446);
        ASSERT_EQ(image.height(), 209);
        int ink = 0, stopped = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y) & 0xffffffu;
                if (p == 0xffffffu) continue;
                ++ink;
                if (p == 0x005e01u) ++stopped;
                if (y < 46 || x > 301) ++outside;
            }
        }
        if (lane <= 3) {
            EXPECT_GT(ink, 20000) << lane;
            EXPECT_GT(stopped, 100) << lane;
            EXPECT_EQ(outside, 0) << lane;
        } else {
            EXPECT_EQ(ink, 0) << lane;
        }
    }
}

// The imported images are drawn in window units and measured in pixels: 2 s a column, 3 m a
// row, fixed by the import. At that scale the sample's free flow and discharge are not
// resolved at all (headways of 2.1 to 2.8 s are one or two columns, so trajectories touch and
// the counter merges them), and in the jam the stopped cars, 8.235 m apart, are 2.7 rows apart:
// one or two white rows between them. The counter's probe is two rows tall, so a pair with a
// single white row between them counts as one crossing: up to a third of the cars can merge,
// and the density reads low by up to a third (the merged car's row still counts in the sums
// of its neighbour, so less in practice). Above the truth, the bound is one pixel of the
// rectangle's size: a side misplaced by a row or a column changes the time inside by at most
// 1 row / height + 1 column / width. The flow, 0 in a jam, within one row of travel per
// vehicle, k * 1 row / duration. Each rectangle is taken 0.7 px inside truth.txt's, so no side
// lies along a stopped car's row.
TEST_F(ImportE2E, JamDensityOnTheImportedImagesMatchesTheTruth) {
    const std::vector<JamRect> rects = jamRects(sample() / "truth.txt");
    ASSERT_EQ(rects.size(), 3u);
    std::string script = "cancel\nanswer " + quoted(sample() / "ngsim.txt") +
                         "\nmenu mnuFromNGSIM\nmenu mnuSquare\n";
    const std::vector<JamRect>& inside = rects;
    for (const JamRect& r : inside) {
        const double x1 = 450 * r.t1Min / kWu + 0.7, x3 = 450 * r.t3Min / kWu - 0.7;
        const double y1 = (3200 - 5 * r.xHighM) / kWu + 0.7;
        const double y3 = (3200 - 5 * r.xLowM) / kWu - 0.7;
        std::ostringstream line;
        line << "type Text1(0) " << r.lane << "\ndrag pic(" << r.lane - 1 << ") " << x1 << " " << y1
             << " " << x3 << " " << y3 << "\nprint Text3\n";
        script += line.str();
    }
    const auto run = runScript(work.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), rects.size());
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const JamRect& r = inside[i];
        double k = 0, q = 0;
        ASSERT_TRUE(readout(run.out[i], k, q)) << run.out[i];
        const double heightRows = (r.xHighM - r.xLowM) / kRowM;
        const double widthCols = (r.t3Min - r.t1Min) * 60 / kColS;
        const double durationH = (r.t3Min - r.t1Min) / 60;
        const double kTolerance = r.kVpkm * (1 / heightRows + 1 / widthCols);
        const double qTolerance = r.kVpkm * (kRowM / 1000) / durationH;
        EXPECT_LE(k, r.kVpkm + kTolerance) << "lane " << r.lane << ": " << run.out[i];
        EXPECT_GE(k, r.kVpkm * 2 / 3 - kTolerance) << "lane " << r.lane << ": " << run.out[i];
        EXPECT_NEAR(q, 0, qTolerance) << "lane " << r.lane << ": " << run.out[i];
    }
}

TEST_F(ImportE2E, TrackFilesThroughAScriptAnswer) {
    const fs::path folder = work / "track files 5";
    fs::create_directories(folder);
    testing_support::writeText(folder / "parameters.txt", "0\n2000\n0\n120\n");
    testing_support::writeText(folder / "rw1.txt",
                               "rw1\n0 1 0 100\n6000 1 0 300\n12000 1 0 500\n"
                               "18000 1 0 700\n24000 1 0 900\n30000 1 0 1100\n"
                               "36000 1 0 1300\n");
    const auto run = runScript(work.path(), "cancel\nanswer " + quoted(folder / "parameters.txt") +
                                                "\nmenu mnuFromOrvex\nprint ML\nprint Text5(1)\n"
                                                "print Text4\nprint pic(1).Width\nprint "
                                                "pic(1).Height\nprint tf\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // W = 1.5 * 10 * 15 * 120 / 1.44 = 18750 window units; L = 0.3048 * 2000 m.
    EXPECT_EQ(run.out, (std::vector<std::string>{"7", "2", "609.6", "18750", "4500", "9375"}));
}

}  // namespace
