// SPDX-License-Identifier: MIT
// The program end to end: "&From NGSIM" on the sample's ngsim.txt (written by samplegen with
// the sample image set and its truth), measuring squares on the lane images it makes, and
// "From &Orvex" through a script's answer line.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "basic/messages.h"
#include "basic/numtext.h"
#include "e2e/run_script.h"
#include "import/ngsim_reader.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

// A Status as the text the notes give it, "" when ok.
std::string textOf(const basic::Status& status) {
    return status ? std::string() : basic::describe(status.problem());
}

namespace fs = std::filesystem;
using e2e::quoted;
using e2e::runScript;
using testing_support::TempDir;

constexpr double kWu = 15;                      // window units per pixel
constexpr double kRowM = 640 / (3200.0 / kWu);  // metres a pixel row of the NGSIM images spans
constexpr double kColS = 60 / (450 / kWu);      // seconds a pixel column spans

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
    ASSERT_EQ(textOf(reader.open(sample() / "ngsim.txt")), "");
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

// Edie's measures over a rectangle of the time-space plane, computed exactly from the NGSIM
// records the import draws: every fifth record from the second on (the first only fixes the
// time origin), joined per vehicle by straight segments, each in the lane of its later record.
class ExactEdie {
public:
    explicit ExactEdie(const fs::path& ngsim) {
        import::NgsimReader reader;
        EXPECT_EQ(textOf(reader.open(ngsim)), "");
        std::vector<import::NgsimRecord> all;
        for (import::NgsimRecord r; reader.next(r);) all.push_back(r);
        if (all.size() < 2) return;
        const double t0 = all[1].globalTimeMs();
        const std::size_t last = all.size() - 1;
        const import::NgsimRecord* previous = nullptr;
        for (std::size_t i = 1; i < last; i = std::min(i + 5, last)) {
            const import::NgsimRecord& r = all[i];
            if (previous && previous->vehicleId() == r.vehicleId() && r.laneId() >= 1 &&
                r.laneId() <= 7)
                m_segments[static_cast<std::size_t>(r.laneId()) - 1].push_back(
                    {(previous->globalTimeMs() - t0) / 1000, 0.3048 * previous->localYFt(),
                     (r.globalTimeMs() - t0) / 1000, 0.3048 * r.localYFt()});
            previous = &r;
        }
    }
    // k (veh/km) and q (veh/h) over [ta, tb] seconds x [xa, xb] metres of a lane.
    std::pair<double, double> kq(int lane, double ta, double tb, double xa, double xb) const {
        double distanceM = 0, timeS = 0;
        for (const Segment& s : m_segments[static_cast<std::size_t>(lane) - 1]) {
            // The part of the segment inside the rectangle (Liang-Barsky).
            double u0 = 0, u1 = 1;
            const double dt = s.t1 - s.t0, dy = s.y1 - s.y0;
            const auto clip = [&](double p, double q) {
                if (p == 0) return q >= 0;
                const double u = q / p;
                if (p < 0) {
                    u0 = std::max(u0, u);
                } else {
                    u1 = std::min(u1, u);
                }
                return u0 <= u1;
            };
            if (clip(-dt, s.t0 - ta) && clip(dt, tb - s.t0) && clip(-dy, s.y0 - xa) &&
                clip(dy, xb - s.y0)) {
                distanceM += std::abs(dy) * (u1 - u0);
                timeS += dt * (u1 - u0);
            }
        }
        const double areaKmH = (tb - ta) / 3600 * (xb - xa) / 1000;
        return {timeS / 3600 / areaKmH, distanceM / 1000 / areaKmH};
    }

private:
    struct Segment {
        double t0, y0, t1, y1;
    };
    std::array<std::vector<Segment>, 7> m_segments;
};

struct StateRect {
    int lane;
    std::string state;
    double t1Min, t3Min, xLowM, xHighM;
};

// The rectangles of truth.txt's "lane N rect_span STATE T1 T3 XLOW XHIGH" lines.
std::vector<StateRect> stateRects(const fs::path& truth) {
    std::vector<StateRect> rects;
    std::ifstream in(truth);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        StateRect r;
        std::string word, key;
        if (s >> word >> r.lane >> key >> r.state >> r.t1Min >> r.t3Min >> r.xLowM >> r.xHighM &&
            word == "lane" && key == "rect_span")
            rects.push_back(r);
    }
    return rects;
}

// At four times the import's resolution in time and distance (0.5 s a column, 0.75 m a row)
// neighbouring trajectories stay apart, and squares over the free flow, the jam and the
// discharge read what Edie's definitions give over the same rectangles of the drawn records.
// At the import's own resolution the same squares read the flow far too low. The bound: a
// crossing is placed at most a pixel off, so each vehicle's time inside is off by up to a
// column at each side it crosses (1 column / width, relative) and its distance by a row at
// each (1 row / height), with a floor of 2 % for the vehicles cut at the corners.
TEST_F(ImportE2E, SquaresAtARaisedResolutionAgreeWithExactEdie) {
    const ExactEdie exact(sample() / "ngsim.txt");
    const std::vector<StateRect> rects = stateRects(sample() / "truth.txt");
    ASSERT_EQ(rects.size(), 9u);
    // A log of an earlier session in the NGSIM folder: the import keeps it.
    const fs::path folder = work / "ngsim";
    fs::create_directories(folder);
    fs::copy_file(sample() / "ngsim.txt", folder / "ngsim.txt");
    const std::string earlier = " Lane         Speed         Density       Flow\r\n 1 \r\n";
    testing_support::writeText(folder / "Edie.txt", earlier);

    for (const double factor : {4.0, 1.0}) {
        SCOPED_TRACE("resolution x " + std::to_string(factor));
        const double tf = 450 * factor, xf = 5 * factor, maxH = 3200 * factor;
        std::ostringstream script;
        script << std::fixed << std::setprecision(2) << "cancel\nanswer " << factor << "\nanswer "
               << factor << "\nmenu mnuImportResolution\nanswer " << quoted(folder / "ngsim.txt")
               << "\nmenu mnuFromNGSIM\nprint tf\nprint xf\nprint MaxH\nmenu mnuSquare\n";
        struct Drawn {
            double x1, y1, x3, y3;
        };
        std::vector<Drawn> drawn;
        for (StateRect r : rects) {
            // Away from the road's ends, where the drawn trajectories begin and end (the first
            // and last sampled records of a vehicle lie some way inside the road), so every
            // vehicle in the rectangle enters and leaves it through its sides, as the counter
            // takes it.
            r.xHighM = std::min(r.xHighM, 460.0);
            r.xLowM = std::max(r.xLowM, 60.0);
            Drawn d{std::round(tf * r.t1Min / kWu * 100) / 100,
                    std::round((maxH - xf * r.xHighM) / kWu * 100) / 100,
                    std::round(tf * r.t3Min / kWu * 100) / 100,
                    std::round((maxH - xf * r.xLowM) / kWu * 100) / 100};
            drawn.push_back(d);
            script << "type Text1(0) " << r.lane << "\ndrag pic(" << r.lane - 1 << ") " << d.x1
                   << " " << d.y1 << " " << d.x3 << " " << d.y3 << "\nprint Text3\n";
        }
        const auto run = runScript(work.path(), script.str());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.out.size(), 3 + rects.size());
        EXPECT_EQ(run.out[0], basic::numberText(tf));
        EXPECT_EQ(run.out[1], basic::numberText(xf));
        EXPECT_EQ(run.out[2], basic::numberText(maxH));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const StateRect& r = rects[i];
            const Drawn& d = drawn[i];
            SCOPED_TRACE("lane " + std::to_string(r.lane) + " " + r.state);
            // The rectangle the square spans, back in seconds and metres.
            const double ta = kWu * d.x1 / tf * 60, tb = kWu * d.x3 / tf * 60;
            const double xb = 640 - kWu * d.y1 / xf, xa = 640 - kWu * d.y3 / xf;
            const auto [kExact, qExact] = exact.kq(r.lane, ta, tb, xa, xb);
            double k = 0, q = 0;
            ASSERT_TRUE(readout(run.out[3 + i], k, q)) << run.out[3 + i];
            const double bound = std::max(0.02, 2 / (d.x3 - d.x1) + 2 / (d.y3 - d.y1));
            SCOPED_TRACE(run.out[3 + i] + "; exact k = " + std::to_string(kExact) +
                         ", q = " + std::to_string(qExact));
            if (factor == 1) {
                if (r.state != "jam") {
                    EXPECT_LT(q, 0.75 * qExact);  // merged trajectories
                }
                continue;
            }
            EXPECT_NEAR(k, kExact, bound * kExact + 0.1);
            EXPECT_NEAR(q, qExact, bound * qExact + 0.1 * (3600.0 / (tb - ta)));
        }
        // Each import kept the log before it: the earlier bytes are in the first copy.
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("Edie ")) kept.push_back(entry.path());
        std::sort(kept.begin(), kept.end());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(testing_support::readText(kept.front()), earlier);
        // The import's closing note, the one the status bar keeps, says where it went.
        EXPECT_NE(run.err.find("(the earlier one kept as '" + kept.back().string() + "')"),
                  std::string::npos)
            << run.err;
    }
}

// The track import draws at the resolution set too, its scales follow from the frames, and it
// leaves the measurement log as it was.
TEST_F(ImportE2E, TrackFilesAtARaisedResolution) {
    const fs::path folder = work / "track files 5";
    fs::create_directories(folder);
    testing_support::writeText(folder / "parameters.txt", "0\n2000\n0\n120\n");
    // Two vehicles 1 s apart: at the import's own 0.096 s a column they stay apart.
    for (int v = 0; v < 2; ++v) {
        std::string text = "rw\n";
        for (int r = 0; r <= 60; ++r)
            text += std::to_string(1000 * v + 1000 * r) + " 1 0 " + std::to_string(30 * r) + "\n";
        testing_support::writeText(folder / ("rw" + std::to_string(v) + ".txt"), text);
    }
    const std::string earlier = "an earlier log\r\n";
    testing_support::writeText(folder / "Edie.txt", earlier);
    const auto run = runScript(work.path(),
                               "cancel\nanswer 2\nanswer 3\nmenu mnuImportResolution\n"
                               "answer " +
                                   quoted(folder / "parameters.txt") +
                                   "\nmenu mnuFromOrvex\nprint pic(1).Width\n"
                                   "print pic(1).Height\nprint tf\nprint xf\n"
                                   "print importTimeResolution\n"
                                   "print importDistanceResolution\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // W = 2 x 18750 window units, H = 3 x 4500; tf = W / 2 min, xf = H / 609.6 m.
    EXPECT_EQ(run.out,
              (std::vector<std::string>{"37500", "13500", "18750", "22.14566929133858", "2", "3"}));
    EXPECT_NE(run.err.find("status: Import Resolution: the next imports draw at time x 2, "
                           "distance x 3 (NGSIM: 1 s a column and 1 m a row)."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("status: From Orvex: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" at 0.048 s a column and 0.677 m a row; trajectories touch"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(testing_support::readText(folder / "Edie.txt"), earlier);
}

// A track file is a stream of items: the same records written one a line, two items a line or
// one item a line draw the same lane images, and no line is skipped. The log stays as it was.
TEST_F(ImportE2E, TrackFilesAreReadAsAStreamOfItems) {
    const fs::path folder = work / "track files 5";
    fs::create_directories(folder);
    testing_support::writeText(folder / "parameters.txt", "0\n2000\n0\n120\n");
    const std::string earlier = "an earlier log\r\n";
    testing_support::writeText(folder / "Edie.txt", earlier);
    const std::vector<std::string> layouts = {"one record a line", "two items a line",
                                              "one item a line"};
    std::vector<QImage> drawn;
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        SCOPED_TRACE(layouts[l]);
        std::string text = "rw1\n";
        for (int r = 0; r <= 60; ++r) {
            const std::vector<std::string> items = {std::to_string(1000 * r), r < 30 ? "1" : "2",
                                                    "0", std::to_string(30 * r)};
            for (std::size_t i = 0; i < items.size(); ++i) {
                text += items[i];
                const bool lineEnd =
                    i == 3 || l == 2 || (l == 1 && i == 1);  // where this layout ends its lines
                text += lineEnd ? "\r\n" : (i % 2 ? "," : " ");
            }
        }
        testing_support::writeText(folder / "rw1.txt", text);
        const fs::path png = work / ("lane2_" + std::to_string(l) + ".png");
        const auto run =
            runScript(work.path(), "cancel\nanswer " + quoted(folder / "parameters.txt") +
                                       "\nmenu mnuFromOrvex\nsave pic(1) " + quoted(png) + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("status: Track folder"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("status: From Orvex: 24 segments of 1 track files"),
                  std::string::npos)
            << run.err;
        drawn.emplace_back(QString::fromStdString(png.string()));
        ASSERT_FALSE(drawn.back().isNull());
    }
    EXPECT_EQ(drawn[1], drawn[0]);
    EXPECT_EQ(drawn[2], drawn[0]);
    EXPECT_EQ(testing_support::readText(folder / "Edie.txt"), earlier);
}

}  // namespace
