// SPDX-License-Identifier: MIT
// Runs samplegen (path in KYMO_SAMPLEGEN) once into a temporary folder and checks the set as a
// reader would: the list file, the bitmaps, one connected line per vehicle, and truth.txt
// against both the theory and an Edie measurement of its own over vehicles.txt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLanes = 3;
constexpr int kWidth = 2400;
constexpr int kHeight = 600;
constexpr double kLengthM = 500.0;
constexpr double kDurationMin = 10.0;
constexpr double kFreeSpeedKmh = 90.0;
constexpr double kTauS = 1.5;
constexpr double kJamSpacingM = 8.235;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Reads a little-endian number by starting at its last byte and shifting the earlier ones in
// below: bytes 58 02 give 0x02, then 0x0258 = 600. The cast to unsigned char keeps bytes from 0x80
// up from being sign-extended. The caller must make sure the bytes exist.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The duration spans kWidth + 4 columns, so a minute is 240.4 columns and 600 s gives column 2404,
// beyond the last image column 2399. Callers must check the range before they use the result as a
// pixel.
double columnOfTime(double tS) {
    return tS / 60.0 * (kWidth + 4) / kDurationMin;
}
// Rows count downwards while distance counts up: 500 m is row 0, 250 m is row 302, and 0 m is row
// 604, which lies below the image.
double rowOfDistance(double xM) {
    return (kLengthM - xM) * (kHeight + 4) / kLengthM;
}
// Inverse of columnOfTime: column 1202 gives 1202 * 600 / 2404 = 300 s.
double timeOfColumn(double column) {
    return column * kDurationMin * 60.0 / (kWidth + 4);
}
// Inverse of rowOfDistance: row 302 gives 500 * (1 - 302 / 604) = 250 m. The row is a double, so
// the division keeps its fraction.
double distanceOfRow(double row) {
    return kLengthM * (1.0 - row / (kHeight + 4));
}

// One line of vehicles.txt, with the members in the order they are read: seconds, metres along the
// lane and metres per second follow the lane and the vehicle id.
struct Sample {
    int lane, id;
    double tS, xM, vMps;
};

// Corner 1 is the upper left pixel and corner 3 the lower right, so y1 is the larger distance
// along the road. The density k is in vehicles per km and the flow q in vehicles per hour.
struct Rect {
    int x1, y1, x3, y3;
    double k, q;
};

// A lane image as ink flags, top row first.
struct Ink {
    std::vector<bool> ink;
    bool at(int x, int y) const {
        return ink[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
    }
};

// The facts of truth.txt: "key value" and "lane N key value" lines, plus the rectangles.
struct Truth {
    std::map<std::string, double> global;
    std::map<int, std::map<std::string, double>> lane;
    std::map<int, std::map<std::string, Rect>> rects;
};

// Recognises each line by how many values sscanf converts; a line that fits no form is skipped. A
// failed attempt may leave some variables half filled, which does no harm because the matching
// form writes all those it uses.
Truth parseTruth(const std::string& text) {
    Truth truth;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        int n = 0;
        // The %63s formats leave the last byte for the terminating zero, so these sizes and the
        // formats must change together.
        char key[64] = {};
        char name[64] = {};
        double value = 0;
        Rect r{};
        if (std::sscanf(line.c_str(), "lane %d rect %63s %d %d %d %d %lf %lf", &n, name, &r.x1,
                        &r.y1, &r.x3, &r.y3, &r.k, &r.q) == 8) {
            truth.rects[n][name] = r;
        } else if (std::sscanf(line.c_str(), "lane %d theory %63s %*f %lf", &n, name, &value) ==
                   3) {
            // The starred %*f skips a number without counting it, so "lane 2 theory free 20 1800"
            // converts three values and stores 1800 under theory_q_free.
            truth.lane[n][std::string("theory_q_") + name] = value;
        } else if (std::sscanf(line.c_str(), "lane %d %63s %lf", &n, key, &value) == 3) {
            truth.lane[n][key] = value;
        } else if (line.rfind("lane ", 0) != 0 &&
                   std::sscanf(line.c_str(), "%63s %lf", key, &value) == 2) {
            // Lines that begin with "lane " are kept out of this form, since they could otherwise
            // be read as a global key "lane" with the lane number as its value.
            truth.global[key] = value;
        }
    }
    return truth;
}

// GoogleTest builds a new fixture object for each test, so what the single run produced has to be
// held in static members.
class SampleSet : public ::testing::Test {
protected:
    // Generates the set once; a failure here fails every test (in SetUp, so none is skipped).
    static void SetUpTestSuite() {
        // The environment variable takes precedence over the path set at compile time.
        const char* exe = std::getenv("KYMO_SAMPLEGEN");
        s_exe = exe ? exe : KYMO_SAMPLEGEN_BUILT;
        // The process id separates test programs that run at the same time; clearing the folder
        // removes what an earlier process with the same id may have left.
        s_dir = fs::temp_directory_path() / ("kymo_samplegen_" + std::to_string(getpid()));
        fs::remove_all(s_dir);
        if (run(s_dir / "set") != 0) {
            s_error = "running " + s_exe + " failed";
            return;
        }
        // Samples keep the order of the file. Later tests compare each one with its predecessor,
        // so sorting or regrouping them here would change what those tests check.
        std::ifstream in(s_dir / "set" / "vehicles.txt");
        Sample s{};
        while (in >> s.lane >> s.id >> s.tS >> s.xM >> s.vMps) s_samples.push_back(s);
        s_truth = parseTruth(readFile(s_dir / "set" / "truth.txt"));
    }
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the samples
    // and facts without checking for a failed run.
    void SetUp() override { ASSERT_TRUE(s_error.empty()) << s_error; }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    // The quotes keep paths with spaces in one piece. Only standard output is discarded, so error
    // messages still reach the test log.
    static int run(const fs::path& out) {
        const std::string command = "\"" + s_exe + "\" \"" + out.string() + "\" > /dev/null";
        return std::system(command.c_str());
    }

    // Anything but pure white counts as ink, whatever its colour.
    static Ink readInk(int lane) {
        const std::string bmp = readFile(s_dir / "set" / ("lane" + std::to_string(lane) + ".bmp"));
        Ink image;
        image.ink.resize(static_cast<std::size_t>(kWidth) * kHeight);
        const std::size_t stride = kWidth * 3;
        for (int y = 0; y < kHeight; ++y) {
            // Pixel data follows 54 header bytes with the bottom row first: y = 599 starts at byte
            // 54 and y = 0 at 54 + 599 * 7200 = 4312854.
            const std::size_t row = 54 + static_cast<std::size_t>(kHeight - 1 - y) * stride;
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t p = row + static_cast<std::size_t>(x) * 3;
                // A start position beyond the end of the string makes compare throw, so a missing
                // file stops the test instead of passing for an image.
                const bool white = bmp.compare(p, 3, "\xff\xff\xff") == 0;
                image.ink[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
                    !white;
            }
        }
        return image;
    }

    static inline std::string s_exe;
    static inline std::string s_error;
    static inline fs::path s_dir;
    static inline std::vector<Sample> s_samples;
    static inline Truth s_truth;
};

TEST_F(SampleSet, ListFileNamesTheLanesLengthAndDuration) {
    EXPECT_EQ(readFile(s_dir / "set" / "Open_all.txt"),
              "3\nlane1.bmp\nlane2.bmp\nlane3.bmp\n500\n10\n");
}

TEST_F(SampleSet, LaneImagesAre24BitBottomUpBitmaps) {
    const std::uint32_t dataSize = kWidth * 3 * kHeight;  // 7200 bytes a row: no padding
    for (int lane = 1; lane <= kLanes; ++lane) {
        SCOPED_TRACE(lane);
        const std::string bmp = readFile(s_dir / "set" / ("lane" + std::to_string(lane) + ".bmp"));
        // Fatal because the header reads below index the string without checking its length.
        ASSERT_EQ(bmp.size(), 54 + dataSize);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        // Each entry is a byte offset, a size in bytes and the expected value.
        const std::array<std::array<std::uint32_t, 3>, 9> fields{{
            {2, 4, 54 + dataSize},  // file size
            {10, 4, 54},            // pixel data offset
            {14, 4, 40},            // BITMAPINFOHEADER
            {18, 4, kWidth},
            {22, 4, kHeight},  // positive: bottom-up
            {26, 2, 1},        // planes
            {28, 2, 24},       // bits per pixel
            {30, 4, 0},        // uncompressed
            {34, 4, dataSize},
        }};
        for (const auto& [at, size, expected] : fields) {
            EXPECT_EQ(le(bmp, at, static_cast<int>(size)), expected) << "at byte " << at;
        }
    }
}

TEST_F(SampleSet, TrafficFillsEveryColumnAndRowOnAWhiteRoad) {
    for (int lane = 1; lane <= kLanes; ++lane) {
        SCOPED_TRACE(lane);
        const Ink image = readInk(lane);
        std::vector<int> perColumn(kWidth, 0), perRow(kHeight, 0);
        long total = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!image.at(x, y)) continue;
                ++perColumn[static_cast<std::size_t>(x)];
                ++perRow[static_cast<std::size_t>(y)];
                ++total;
            }
        }
        for (int x = 0; x < kWidth; ++x) ASSERT_GT(perColumn[x], 0) << "column " << x;
        for (int y = 0; y < kHeight; ++y) ASSERT_GT(perRow[y], 0) << "row " << y;
        // The limit is a fifth of the image, 288000 of 1440000 pixels, so a picture with ink and
        // background swapped would fail.
        EXPECT_LT(total, static_cast<long>(kWidth) * kHeight / 5);
    }
}

// Labels the 8-connected ink components; each vehicle must be exactly one of them, so its line
// is unbroken and touches no other vehicle's line.
TEST_F(SampleSet, EveryVehicleIsOneConnectedLineOfItsOwn) {
    for (int lane = 1; lane <= kLanes; ++lane) {
        SCOPED_TRACE(lane);
        const Ink image = readInk(lane);
        std::vector<int> label(image.ink.size(), 0);
        int components = 0;
        // Label 0 means no component yet. The dummy entry at index 0 lets a component's number
        // index both vectors directly.
        std::vector<int> sizeOf{0};
        std::vector<bool> onBorder{false};
        std::vector<std::pair<int, int>> stack;
        for (int y0 = 0; y0 < kHeight; ++y0) {
            for (int x0 = 0; x0 < kWidth; ++x0) {
                const std::size_t i0 = static_cast<std::size_t>(y0) * kWidth + x0;
                if (!image.ink[i0] || label[i0] != 0) continue;
                // A pixel is labelled when it is pushed, not when it is popped. Otherwise several
                // neighbours could push the same pixel and it would be counted more than once.
                label[i0] = ++components;
                sizeOf.push_back(0);
                onBorder.push_back(false);
                stack.push_back({x0, y0});
                while (!stack.empty()) {
                    const auto [x, y] = stack.back();
                    stack.pop_back();
                    ++sizeOf.back();
                    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) {
                        onBorder.back() = true;
                    }
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                            const std::size_t i = static_cast<std::size_t>(ny) * kWidth + nx;
                            if (image.ink[i] && label[i] == 0) {
                                label[i] = components;
                                stack.push_back({nx, ny});
                            }
                        }
                    }
                }
            }
        }

        // A sample's pixel, or the ink next to it where printing rounded the position.
        auto labelNear = [&](int x, int y) {
            // Radius 0 tries the pixel itself before radius 1 looks around it, so a neighbouring
            // line cannot win over ink at the exact position.
            for (int r = 0; r <= 1; ++r) {
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                        const int l = label[static_cast<std::size_t>(ny) * kWidth + nx];
                        if (l != 0) return l;
                    }
                }
            }
            return 0;
        };
        std::map<int, int> labelOfVehicle;
        std::set<int> labelsSeen;
        for (const Sample& s : s_samples) {
            if (s.lane != lane) continue;
            const int x = static_cast<int>(std::nearbyint(columnOfTime(s.tS)));
            const int y = static_cast<int>(std::nearbyint(rowOfDistance(s.xM)));
            // Samples near the end of the period or the start of the road can map outside the
            // image, such as 600 s at column 2404, and have no pixel to check.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const int l = labelNear(x, y);
            ASSERT_NE(l, 0) << "no ink at vehicle " << s.id << " t=" << s.tS;
            // emplace keeps the label of the vehicle's first sample inside the image. A later
            // sample with another label means that the line has a gap.
            const auto [it, added] = labelOfVehicle.emplace(s.id, l);
            ASSERT_EQ(it->second, l) << "vehicle " << s.id << " broken at t=" << s.tS;
            if (added) labelsSeen.insert(l);
        }
        // Each vehicle contributes one label, so two vehicles on the same component leave fewer
        // labels than vehicles.
        EXPECT_EQ(labelsSeen.size(), labelOfVehicle.size()) << "two vehicles' lines touch";
        // Ink that no sample explains: only a corner cut by a line whose samples all round to
        // pixels outside the image.
        for (int l = 1; l <= components; ++l) {
            if (labelsSeen.count(l)) continue;
            EXPECT_TRUE(onBorder[static_cast<std::size_t>(l)] &&
                        sizeOf[static_cast<std::size_t>(l)] <= 4)
                << "ink of no vehicle, " << sizeOf[static_cast<std::size_t>(l)] << " pixels";
        }
    }
}

TEST_F(SampleSet, TruthGivesTheTriangularDiagramOfNewellsModel) {
    const double vfMps = kFreeSpeedKmh / 3.6;
    // At free speed a vehicle needs its jam spacing plus the distance covered in tau: 25 m/s gives
    // 8.235 + 37.5 = 45.735 m, and 25 / 45.735 * 3600 is about 1967.86 vehicles per hour.
    const double capacityVph = vfMps / (kJamSpacingM + vfMps * kTauS) * 3600;
    // The wave travels against the traffic, hence the minus sign: -8.235 / 1.5 = -5.49 m/s, which
    // is -19.764 km/h.
    EXPECT_NEAR(s_truth.global.at("wave_speed_kmh"), -kJamSpacingM / kTauS * 3.6, 1e-3);
    // The wider tolerance covers the 0.0016 between this fixed number and the computed -19.764.
    EXPECT_NEAR(s_truth.global.at("wave_speed_kmh"), -19.7624, 0.01);
    for (int lane = 1; lane <= kLanes; ++lane) {
        SCOPED_TRACE(lane);
        const auto& facts = s_truth.lane.at(lane);
        EXPECT_EQ(facts.at("tau_s"), kTauS);
        EXPECT_EQ(facts.at("jam_spacing_m"), kJamSpacingM);
        EXPECT_NEAR(facts.at("capacity_flow_vph"), capacityVph, 1e-3);
        EXPECT_NEAR(facts.at("jam_density_vpkm"), 1000 / kJamSpacingM, 1e-3);
        EXPECT_NEAR(facts.at("free_density_vpkm"), facts.at("arrival_flow_vph") / kFreeSpeedKmh,
                    1e-3);
    }
}

// The measured states of the simulated vehicles agree with the theory over each rectangle.
TEST_F(SampleSet, RectanglesLieInsideTheirStates) {
    for (int lane = 1; lane <= kLanes; ++lane) {
        SCOPED_TRACE(lane);
        const auto& facts = s_truth.lane.at(lane);
        const double arrival = facts.at("arrival_flow_vph");
        struct Expected {
            const char* state;
            double k, q;
        };
        // Free traffic has density = flow / speed. In the jam nothing moves, so the flow is 0 and
        // the density is one vehicle per jam spacing, about 121.4 per km.
        const Expected expected[] = {
            {"free", arrival / kFreeSpeedKmh, arrival},
            {"jam", 1000 / kJamSpacingM, 0},
            {"discharge", facts.at("capacity_density_vpkm"), facts.at("capacity_flow_vph")},
        };
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.state);
            // Checked first because at() throws on a missing state.
            ASSERT_EQ(s_truth.rects.at(lane).count(e.state), 1u);
            const Rect& r = s_truth.rects.at(lane).at(e.state);
            EXPECT_TRUE(0 <= r.x1 && r.x1 < r.x3 && r.x3 < kWidth);
            EXPECT_TRUE(0 <= r.y1 && r.y1 < r.y3 && r.y3 < kHeight);
            // The fixed 0.01 matters where the expected value is 0: the jam's flow has no relative
            // margin, so almost no movement is allowed inside its rectangle.
            EXPECT_NEAR(r.k, e.k, 0.03 * e.k + 0.01);
            EXPECT_NEAR(r.q, e.q, 0.03 * e.q + 0.01);
            EXPECT_NEAR(s_truth.lane.at(lane).at(std::string("theory_q_") + e.state), e.q, 1e-3);
        }
    }
}

// Edie's k and q over each rectangle, recomputed from the 0.1 s samples of vehicles.txt.
TEST_F(SampleSet, RectangleValuesFollowFromVehiclesFile) {
    for (int lane = 1; lane <= kLanes; ++lane) {
        for (const auto& [state, r] : s_truth.rects.at(lane)) {
            SCOPED_TRACE(std::to_string(lane) + " " + state);
            const double t1 = timeOfColumn(r.x1), t3 = timeOfColumn(r.x3);
            // The lower edge y3 is the smaller distance because rows count downwards.
            const double xLow = distanceOfRow(r.y3), xHigh = distanceOfRow(r.y1);
            double timeS = 0, distanceM = 0;
            const Sample* prev = nullptr;
            for (const Sample& s : s_samples) {
                // Two neighbouring samples form a piece of path only if they belong to the same
                // vehicle in the same lane; the step from one vehicle to the next must not count.
                if (s.lane == lane && prev && prev->lane == lane && prev->id == s.id) {
                    // Sample the piece finely: simple and exact enough at 0.1 s a piece.
                    constexpr int kParts = 100;
                    for (int i = 0; i < kParts; ++i) {
                        // Each part is judged by its midpoint and counts whole or not at all. If
                        // 40 of the 100 midpoints of a 0.1 s piece lie inside, the piece adds 0.04
                        // s and 40 % of its distance.
                        const double f = (i + 0.5) / kParts;
                        const double t = prev->tS + f * (s.tS - prev->tS);
                        const double x = prev->xM + f * (s.xM - prev->xM);
                        if (t < t1 || t > t3 || x < xLow || x > xHigh) continue;
                        timeS += (s.tS - prev->tS) / kParts;
                        distanceM += (s.xM - prev->xM) / kParts;
                    }
                }
                prev = &s;
            }
            // Edie's definitions divide total time by the area for k and total distance by the
            // area for q. With the area in km times hours, k comes out per km and q per hour.
            const double areaKmH = (xHigh - xLow) / 1000 * (t3 - t1) / 3600;
            EXPECT_NEAR(timeS / 3600 / areaKmH, r.k, 0.01 * r.k + 0.05);
            EXPECT_NEAR(distanceM / 1000 / areaKmH, r.q, 0.01 * r.q + 0.5);
        }
    }
}

TEST_F(SampleSet, VehiclesFileIsOrderedAndInsideTheSegment) {
    ASSERT_FALSE(s_samples.empty());
    std::map<int, int> vehiclesPerLane;
    for (std::size_t i = 0; i < s_samples.size(); ++i) {
        const Sample& s = s_samples[i];
        ASSERT_TRUE(s.tS >= 0 && s.tS <= 600 && s.xM >= 0 && s.xM <= kLengthM) << "line " << i;
        ASSERT_TRUE(s.vMps >= 0 && s.vMps <= kFreeSpeedKmh / 3.6 + 1e-3) << "line " << i;
        if (i == 0 || s_samples[i - 1].id != s.id) {
            ++vehiclesPerLane[s.lane];
            if (i > 0) {
                // Ids must rise across the whole file, lanes included, so no id can return later
                // and each vehicle's samples form one unbroken block.
                ASSERT_GT(s.id, s_samples[i - 1].id) << "line " << i;
            }
        } else {
            const Sample& p = s_samples[i - 1];
            ASSERT_EQ(p.lane, s.lane);
            ASSERT_NEAR(s.tS - p.tS, 0.1, 1e-6) << "line " << i;
            // Equal positions are allowed because a vehicle may stand still, but it must not move
            // backwards.
            ASSERT_GE(s.xM, p.xM) << "line " << i;
        }
    }
    for (int lane = 1; lane <= kLanes; ++lane) {
        EXPECT_EQ(vehiclesPerLane[lane], s_truth.lane.at(lane).at("vehicles"));
    }
}

TEST_F(SampleSet, SecondRunWritesTheSameFiles) {
    ASSERT_EQ(run(s_dir / "again"), 0);
    for (const char* name :
         {"Open_all.txt", "lane1.bmp", "lane2.bmp", "lane3.bmp", "truth.txt", "vehicles.txt"}) {
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole bitmaps of over 4 MB
        // into the log.
        EXPECT_TRUE(readFile(s_dir / "set" / name) == readFile(s_dir / "again" / name)) << name;
    }
}

}  // namespace
