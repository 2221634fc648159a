// SPDX-License-Identifier: MIT
// Lane images from other tools, through the program: the sample set saved through JPEG and with
// a light grid, measured with the ink threshold the program suggests; the sample set in other
// picture formats; the sample's trajectories drawn 1, 2 and 3 pixels thick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"
#include "support/vehicles.h"
#include "surface/ink.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::lines;
using testing_support::readText;
using testing_support::sampleSet;
using testing_support::TempDir;

// Builds three-lane image sets in a temporary folder, drives the program over them with scripts
// and compares what it logs or prints. writeSet saves the lanes with their list, measure runs one
// session over a table of squares, and logOf reads back the Edie.txt which that session leaves
// beside the list. The fixture InkSampleSet measures the untouched sample first, and its log is
// the yardstick for the JPEG, grid and file format tests. The thick line test stands apart: it
// draws the vehicles itself and compares the printed k and q with values computed from the
// trajectories.
constexpr int kLanes = 3;
// Part of the warning looked for in the program's error output: it has to appear for the disturbed
// sets and be absent for the clean ones.
constexpr char kWarning[] = "anti-aliased, compressed or gridded";

// Lanes count from 1 in file names, but from 0 in Square::lane and in the pic(n) of the scripts.
std::string laneName(int lane, const char* ext) {
    return "lane" + std::to_string(lane) + "." + ext;
}

// In the 32-bit format a pixel can be compared with qRgb(255, 255, 255) directly, and setPixel
// takes a colour. In a palette image setPixel would take an index instead.
QImage sampleLane(int lane) {
    const QImage image(QString::fromStdString((sampleSet() / laneName(lane, "bmp")).string()));
    return image.convertToFormat(QImage::Format_RGB32);
}

// Encodes and decodes in memory. The compression is lossy, so pixels near the lines come back with
// other values, while the size of the picture stays the same.
QImage throughJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    QImage back;
    back.loadFromData(bytes, "JPEG");
    return back.convertToFormat(QImage::Format_RGB32);
}

// A grey grid line every `every` pixels across and along, under the trajectories.
QImage withGrid(QImage image, int every, int grey) {
    // Only pure white pixels are painted, so the ink keeps its colour where a grid line passes.
    // With a step of 50 the lines lie at 0, 50, 100 and so on, the first row and column included.
    // The image is passed by value, so the caller's copy is unchanged.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x % every == 0 || y % every == 0) && image.pixel(x, y) == qRgb(255, 255, 255))
                image.setPixel(x, y, qRgb(grey, grey, grey));
    return image;
}

using Writer = std::function<bool(const QImage&, const fs::path&)>;
bool qtBmp(const QImage& image, const fs::path& file) {
    return image.save(QString::fromStdString(file.string()), "BMP");
}

// The sample set's lanes, each made by `lane`, saved as laneN.EXT by `save`, with a list.
fs::path writeSet(const fs::path& folder, const std::function<QImage(int)>& lane,
                  const char* ext = "bmp", const Writer& save = qtBmp) {
    fs::create_directories(folder);
    std::string list = std::to_string(kLanes) + "\n";
    for (int i = 1; i <= kLanes; ++i) {
        const fs::path file = folder / laneName(i, ext);
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
        // this function has to return the path.
        EXPECT_TRUE(save(lane(i), file)) << file;
        list += file.filename().string() + "\n";
    }
    // The list ends with the road length in metres and the duration in minutes, the same 500 and
    // 10 as kL and kT below.
    list += "500\n10\n";
    testing_support::writeText(folder / "Open_all.txt", list);
    return folder / "Open_all.txt";
}

// Squares of 100 x 100 pixels over every lane: 15 columns by 3 rows of them.
struct Square {
    // The lane counts from 0; x and y are the top left corner in pixels, where the drag starts.
    int lane, x, y;
};
// The columns start at 100, 250 and so on to 2200 and the rows at 50, 250 and 450, which makes 45
// squares a lane and 135 in all. The last ones end at 2300 and 550, inside the 2400 x 600 picture.
std::vector<Square> squares() {
    std::vector<Square> out;
    for (int lane = 0; lane < kLanes; ++lane)
        for (int x = 100; x <= 2200; x += 150)
            for (int y = 50; y <= 450; y += 200) out.push_back({lane, x, y});
    return out;
}

// Opens the list, sets up the reading, measures every square and prints k and q after each.
e2e::ScriptRun measure(const fs::path& list, const std::string& setup,
                       const std::vector<Square>& over = squares()) {
    // The setup comes before the first drag, so its rule holds for every square. The session runs
    // in the list's own folder, which is where logOf looks for the log.
    std::string script = "answer " + quoted(list) + "\n" + setup + "menu mnuSquare\n";
    // Each square adds two printed lines, k and then q, in the order of `over`. The thick line
    // test relies on this to match results with squares.
    for (const Square& s : over)
        script += "drag pic(" + std::to_string(s.lane) + ") " + std::to_string(s.x) + " " +
                  std::to_string(s.y) + " " + std::to_string(s.x + 100) + " " +
                  std::to_string(s.y + 100) + "\nprint lastK\nprint lastQ\n";
    return e2e::runScript(list.parent_path(), script);
}

std::vector<std::string> logOf(const fs::path& list) {
    return lines(readText(list.parent_path() / "Edie.txt"));
}

// The log without the reading markers.
std::vector<std::string> records(std::vector<std::string> log) {
    // rfind with position 0 can match only at the start of the line, so it is a prefix test. The
    // clean log holds no markers, so a log made under another rule must lose its own before the
    // two are compared.
    std::erase_if(log, [](const std::string& l) {
        return l.rfind("**INK:**", 0) == 0 || l.rfind("**CROSSINGS:**", 0) == 0;
    });
    return log;
}

// The sample set measured as it is, once for every test here.
class InkSampleSet : public ::testing::Test {
protected:
    // Static, so that the tests of a suite share one folder and one clean log. Each test writes
    // into a subfolder of its own name, which keeps their lists and logs apart. Suites derived
    // from this fixture inherit the set-up and run it again for themselves.
    static TempDir* folder;
    static std::vector<std::string> cleanLog;

    static void SetUpTestSuite() {
        folder = new TempDir;
        const fs::path list = writeSet(*folder / "clean", sampleLane);
        // The empty setup leaves the default ink and crossing rules in force, so cleanLog is the
        // result under the defaults.
        const auto run = measure(list, "");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find(kWarning), std::string::npos) << "a clean set says nothing";
        cleanLog = logOf(list);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
};
TempDir* InkSampleSet::folder = nullptr;
std::vector<std::string> InkSampleSet::cleanLog;

TEST_F(InkSampleSet, TheDefaultRuleWritesNoMarker) {
    // Without this check an empty log would pass the loop below. The bound is well under the 135
    // squares measured, as not every square has to give a record.
    ASSERT_GT(cleanLog.size(), 60u) << "most squares are logged";
    for (const std::string& line : cleanLog) EXPECT_EQ(line.find("**INK"), std::string::npos);
}

// The name serves both as the subfolder and as the test's name, so it has to be unique and made of
// letters and digits. `make` turns a clean lane into the disturbed one.
struct Variant {
    const char* name;
    std::function<QImage(const QImage&)> make;
};

class NotCleanSet : public InkSampleSet, public ::testing::WithParamInterface<Variant> {};

// The levels at which the thresholded variant is the clean picture, pixel for pixel: above
// every level the clean ink has in the variant, up to the lowest level of its noise.
struct WorkingRange {
    // Starts as the whole span of levels the program accepts, 1 to 255; workingRange only narrows
    // it.
    int low = 1, high = 255;
};
WorkingRange workingRange(const std::function<QImage(const QImage&)>& make) {
    WorkingRange range;
    for (int i = 1; i <= kLanes; ++i) {
        const QImage clean = sampleLane(i);
        const QImage variant = make(clean);
        for (int y = 0; y < clean.height(); ++y)
            for (int x = 0; x < clean.width(); ++x) {
                // A pixel is ink when its darkest channel is below the level. A clean ink pixel
                // that reads 90 in the variant therefore needs a level of at least 91, and a white
                // one that reads 200 allows at most 200. Taken over all pixels of all lanes, this
                // gives the range; if low ends above high, no level separates the two.
                const int d = surface::darkestChannel(variant.pixel(x, y));
                if (clean.pixel(x, y) != qRgb(255, 255, 255))
                    range.low = std::max(range.low, d + 1);
                else
                    range.high = std::min(range.high, d);
            }
    }
    return range;
}

TEST_P(NotCleanSet, WarnsAndMeasuresLikeTheCleanSetWithTheSuggestedThreshold) {
    const Variant& v = GetParam();
    const fs::path list =
        writeSet(*folder / v.name, [&](int lane) { return v.make(sampleLane(lane)); });

    // A first session only opens the set and asks for the suggestion. The measuring is done by a
    // second session, which is given that number as a user would enter it.
    const auto opened = e2e::runScript(list.parent_path(),
                                       "answer " + quoted(list) + "\nprint suggestedInkLevel\n");
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_NE(opened.err.find("Lane images 1, 2 and 3 look " + std::string(kWarning)),
              std::string::npos)
        << opened.err;
    // Has to stop the test on failure, since the printed line is read as a number just below.
    ASSERT_EQ(opened.out.size(), 1u);
    const int level = std::stoi(opened.out[0]);
    EXPECT_NE(opened.err.find("Options > Ink Threshold " + opened.out[0]), std::string::npos);

    const WorkingRange range = workingRange(v.make);
    std::cout << v.name << ": suggested level " << level << ", working range " << range.low
              << " .. " << range.high << "\n";
    // Strict, so at least two levels must work. This tests the variant itself: without a working
    // level the checks of the suggestion would mean nothing.
    ASSERT_LT(range.low, range.high);
    EXPECT_GE(level, range.low);
    EXPECT_LE(level, range.high);

    // The answer stands before the menu command that asks for it. The printed text is passed on
    // unchanged, so the marker checked below must show the same digits.
    const auto run = measure(list, "answer " + opened.out[0] + "\nmenu mnuInkThreshold\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> log = logOf(list);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "**INK:** darkest channel below " + opened.out[0]);
    // With the markers removed the logs must agree line by line: the same squares are recorded
    // with the same figures, not merely similar ones.
    EXPECT_EQ(records(log), cleanLog);
}

// Jpeg75 blurs the ink itself, while Grid210 leaves the ink alone and adds lines at level 210,
// which caps the working range at 210.
INSTANTIATE_TEST_SUITE_P(
    Variants, NotCleanSet,
    ::testing::Values(Variant{"Jpeg75", [](const QImage& i) { return throughJpeg(i, 75); }},
                      Variant{"Grid210", [](const QImage& i) { return withGrid(i, 50, 210); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the test above: if a JPEG set gave the clean log under the default rule too,
// agreement with the threshold would prove nothing about the threshold.
TEST_F(InkSampleSet, WithoutTheThresholdAJpegSetMeasuresOtherwise) {
    const fs::path list =
        writeSet(*folder / "jpegPlain", [](int lane) { return throughJpeg(sampleLane(lane), 75); });
    const auto run = measure(list, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(records(logOf(list)), cleanLog);
}

// No square is measured, so the log holds just the header and the markers. Six attempts to change
// a rule give four markers: the second 160 changes nothing, 300 is refused, and the empty answer
// returns to the default ink rule.
TEST_F(InkSampleSet, MarkersFollowEveryChangeOfTheRule) {
    const fs::path list = writeSet(*folder / "markers", sampleLane);
    const std::string header = " Lane         Speed         Density       Flow          X1";
    const auto changes = e2e::runScript(list.parent_path(),
                                        "answer " + quoted(list) +
                                            "\nink 160\nink 160\nink 300\nanswer \"\"\n"
                                            "menu mnuInkThreshold\nmenu mnuCrossingAtRunCentre\n"
                                            "ink 120\nprint inkLevel\nprint crossingAtRunCentre\n");
    // The refused level is reported in the error output but does not end the session, so the
    // commands after it still run.
    ASSERT_EQ(changes.exitCode, 0) << changes.err;
    EXPECT_NE(changes.err.find("\"300\" is not a whole number from 1 to 255"), std::string::npos);
    EXPECT_EQ(changes.out, (std::vector<std::string>{"120", "1"}));
    EXPECT_EQ(logOf(list), (std::vector<std::string>{header, "**INK:** darkest channel below 160",
                                                     "**INK:** every pixel that is not white",
                                                     "**CROSSINGS:** at the centre of each run",
                                                     "**INK:** darkest channel below 120"}));

    // A log started under other rules than the defaults starts with them.
    const auto reopened =
        e2e::runScript(list.parent_path(), "answer " + quoted(list) +
                                               "\nink 120\nmenu mnuCrossingAtRunCentre\nanswer " +
                                               quoted(list) + "\nmenu mnuOpen\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
    // The rules are changed first and the list is opened again afterwards. The new log replaces
    // the earlier lines and states both rules right under its header, ink before crossings.
    EXPECT_EQ(logOf(list), (std::vector<std::string>{header, "**INK:** darkest channel below 120",
                                                     "**CROSSINGS:** at the centre of each run"}));
}

// ---- Picture formats: a list may name any picture Qt reads; File/Save writes 24-bit BMPs.

void put16(std::string& out, int v) {
    // BMP stores numbers with the low byte first: 1078, or 0x0436, is written as 36 04.
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, long v) {
    // The low half goes first, for the same byte order.
    put16(out, static_cast<int>(v & 0xffff));
    put16(out, static_cast<int>((v >> 16) & 0xffff));
}

// A bottom-up uncompressed BMP of 8 bits (a palette of 256 greys, the pixel's darkest channel
// as its index, for grey pictures) or 32 bits (B, G, R and an unused byte). Qt's writer gives
// neither: it writes 24 bits for 32-bit images and fewer for small palettes.
bool writeBmp(const QImage& image, const fs::path& file, int bits) {
    const int w = image.width(), h = image.height();
    // BMP rows are padded to a multiple of four bytes: at 8 bits a width of 2401 takes 2404 bytes
    // and 2400 stays 2400. Rows of 32-bit pixels are multiples of four already.
    const long rowBytes = bits == 8 ? (w + 3) / 4 * 4 : 4L * w;
    const long paletteBytes = bits == 8 ? 256 * 4 : 0;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: offset
    // 1078 with 8 bits, 54 with 32.
    const long offset = 14 + 40 + paletteBytes;
    std::string out = "BM";
    put32(out, offset + rowBytes * h);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, w);
    // A positive height tells the reader that the rows are stored bottom-up, which is why the loop
    // below runs from the last row to the first.
    put32(out, h);
    put16(out, 1);
    // This field lands at bytes 28 and 29 of the file, where bmpBitCount reads it back.
    put16(out, bits);
    put32(out, 0);  // BI_RGB
    put32(out, rowBytes * h);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, bits == 8 ? 256 : 0);
    put32(out, 0);
    // Entry g holds g as blue, green and red plus a zero byte, so an index is its own grey level.
    // The condition on `bits` skips the palette for 32-bit files.
    for (int g = 0; g < 256 && bits == 8; ++g) out += std::string(3, static_cast<char>(g)) + '\0';
    for (int y = h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            if (bits == 8) {
                row += static_cast<char>(surface::darkestChannel(p));
            } else {
                row += static_cast<char>(qBlue(p));
                row += static_cast<char>(qGreen(p));
                row += static_cast<char>(qRed(p));
                row += '\0';
            }
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        out += row;
    }
    // Binary mode, because a text stream may translate bytes that happen to equal a line feed.
    std::ofstream f(file, std::ios::binary);
    f << out;
    return static_cast<bool>(f);
}

// The name picks the subfolder and the test's name; `ext` goes into the file names and so into the
// list the program reads.
struct Format {
    const char* name;
    const char* ext;
    Writer save;
    int bmpBits;  // bits per pixel of the written BMP, 0 for other formats
};

class OtherFormats : public InkSampleSet, public ::testing::WithParamInterface<Format> {};

int bmpBitCount(const fs::path& file) {
    const std::string bytes = readText(file);
    // The bit count ends at byte 29, so a shorter file has none. -1 matches no expected depth, and
    // a missing or foreign file therefore fails the comparison.
    if (bytes.size() < 30 || bytes.compare(0, 2, "BM") != 0) return -1;
    return static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
}

TEST_P(OtherFormats, MeasureLikeTheBmpSetAndSaveAsBmp) {
    const Format& f = GetParam();
    const fs::path list = writeSet(*folder / f.name, sampleLane, f.ext, f.save);
    // Makes sure the set really has the depth under test; at 24 bits the case would only repeat
    // the clean set.
    if (f.bmpBits != 0) {
        EXPECT_EQ(bmpBitCount(list.parent_path() / laneName(1, f.ext)), f.bmpBits);
    }
    const auto run = measure(list, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find(kWarning), std::string::npos);
    // The whole logs are compared, without records(): under the default rules no marker may appear
    // here either.
    EXPECT_EQ(logOf(list), cleanLog);

    const auto saved =
        e2e::runScript(list.parent_path(), "answer " + quoted(list) + "\nmenu mnuSave\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    // The saved names count lanes from 1, and the depth must be 24 whatever format was read.
    for (int i = 1; i <= kLanes; ++i)
        EXPECT_EQ(bmpBitCount(list.parent_path() / ("Text3_Lane_" + std::to_string(i) + ".bmp")),
                  24);
}

// Palette8 and Bits32 share the extension bmp, and only their folders, named after the format,
// keep the files apart.
INSTANTIATE_TEST_SUITE_P(
    Formats, OtherFormats,
    ::testing::Values(Format{"Png", "png",
                             [](const QImage& i, const fs::path& f) {
                                 return i.save(QString::fromStdString(f.string()), "PNG");
                             },
                             0},
                      Format{"Palette8", "bmp",
                             [](const QImage& i, const fs::path& f) { return writeBmp(i, f, 8); },
                             8},
                      Format{"Bits32", "bmp",
                             [](const QImage& i, const fs::path& f) { return writeBmp(i, f, 32); },
                             32}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Thick lines: the sample's vehicles (vehicles.txt) drawn with a pen 1, 2 and 3 pixels wide.

using Trajectories = testing_support::VehiclePaths;
using Sample = testing_support::VehicleSample;

Trajectories vehiclesOfLane(int lane) {
    return testing_support::readVehicles(sampleSet() / "vehicles.txt", lane);
}

// 2400 x 600 pixels for 10 min and 500 m; pixel i's centre is at i + 0.5 for the painter.
constexpr double kW = 2400, kH = 600, kT = 10, kL = 500;
// The time scale runs four columns past the picture: 60 s falls on column 240.4 and the full 600 s
// on 2404, beyond the last column, 2399.
double columnOfTime(double tS) {
    return tS / 60 * (kW + 4) / kT;
}
// Distance grows upwards while rows grow downwards: 500 m is row 0, 250 m is row 302 and 0 m is
// row 604, below the picture.
double rowOfDistance(double xM) {
    return (kL - xM) * (kH + 4) / kL;
}

QImage drawnWithPen(const Trajectories& vehicles, int widthPx) {
    QImage image(static_cast<int>(kW), static_cast<int>(kH), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Without antialiasing the drawing has only black and white pixels, so the default rule
    // applies and width is the only thing that differs between the sets.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, widthPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& samples : vehicles) {
        QPolygonF line;
        for (const Sample& s : samples)
            line << QPointF(columnOfTime(s.t) + 0.5, rowOfDistance(s.x) + 0.5);
        p.drawPolyline(line);
    }
    return image;
}

// Edie's k (veh/km) and q (veh/h) of the simulated vehicles over a rectangle of times and
// distances: the straight piece between two samples, clipped to it.
std::pair<double, double> exactEdie(const Trajectories& vehicles, double t1, double t2, double x1,
                                    double x2) {
    // The totals are the time spent and the distance covered by all vehicles inside the rectangle.
    // Over 100 m and 36 s the area is 0.001 km h, so 3.6 s in total gives 1 veh/km and 100 m gives
    // 100 veh/h. The rectangle must not be empty, as the area is a divisor.
    const auto [timeS, distM] = testing_support::exactTotals(vehicles, t1, t2, x1, x2);
    const double areaKmH = (x2 - x1) / 1000 * (t2 - t1) / 3600;
    return {timeS / 3600 / areaKmH, distM / 1000 / areaKmH};
}

// No ink next to the pixel nor under the counter's probe there (the pixel and the one below).
bool clearAround(const QImage& image, int x, int y) {
    // Checks 3 columns by 4 rows without testing the picture's bounds. A caller has to stay one
    // pixel away from the left, top and right edges and two from the bottom; the corners tried
    // below lie between 20 and 2380 across and 20 and 580 down.
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) != qRgb(255, 255, 255)) return false;
    return true;
}

double median(std::vector<double> v) {
    // NaN fails every <, <= and >= comparison, so a median of no values cannot pass the checks of
    // the test.
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

TEST(ThickLines, CrossingsAtTheRunCentreMeasureAlikeWhateverTheWidth) {
    TempDir folder;
    std::vector<Trajectories> vehicles;
    for (int lane = 1; lane <= kLanes; ++lane) vehicles.push_back(vehiclesOfLane(lane));
    std::map<int, std::vector<QImage>> byWidth;
    std::map<int, fs::path> lists;
    for (int width : {1, 2, 3}) {
        // The drawings are kept, as the search for clear corners needs their pixels after the sets
        // are written. Lanes count from 1 here, hence the - 1 in the indexes.
        for (int lane = 1; lane <= kLanes; ++lane)
            byWidth[width].push_back(drawnWithPen(vehicles[lane - 1], width));
        lists[width] = writeSet(folder / ("pen" + std::to_string(width)),
                                [&](int lane) { return byWidth[width][lane - 1]; });
    }
    // Width 0: the sample set itself (one-pixel Bresenham lines), for the figures.
    for (int lane = 1; lane <= kLanes; ++lane) byWidth[0].push_back(sampleLane(lane));
    lists[0] = writeSet(folder / "sample", sampleLane);
    // Squares whose corners are clear of ink in the widest drawing and in the sample set, 30 a
    // lane spread over it.
    std::vector<Square> all;
    for (int lane = 0; lane < kLanes; ++lane) {
        std::vector<Square> candidates;
        for (int x = 20; x <= 2280; x += 7)
            for (int y = 20; y <= 480; y += 23) {
                bool ok = true;
                for (int cx : {x, x + 100})
                    for (int cy : {y, y + 100})
                        for (int width : {0, 3})
                            ok = ok && clearAround(byWidth[width][lane], cx, cy);
                if (ok) candidates.push_back({lane, x, y});
            }
        // The stride rounds down, so 100 candidates give a stride of 3 and 34 squares. With fewer
        // than 30 the quotient is 0, and the lower bound of 1 takes them all and keeps the loop
        // below advancing.
        const std::size_t every = std::max<std::size_t>(1, candidates.size() / 30);
        for (std::size_t i = 0; i < candidates.size(); i += every) all.push_back(candidates[i]);
    }
    // k and q per square (NaN when a square has none), for each width and crossing rule.
    auto kq = [&](int width, bool centre) {
        const auto run = measure(lists[width], centre ? "menu mnuCrossingAtRunCentre\n" : "", all);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::pair<double, double>> out;
        for (std::size_t i = 0; i + 1 < run.out.size(); i += 2)
            out.push_back({run.out[i].empty() ? NAN : std::stod(run.out[i]),
                           run.out[i + 1].empty() ? NAN : std::stod(run.out[i + 1])});
        EXPECT_EQ(out.size(), all.size());
        // Brings the result to one entry per square even when the program printed too little, so
        // that indexing by square stays in range; the check above has reported the mismatch by
        // then.
        out.resize(all.size(), {NAN, NAN});
        return out;
    };
    // Keyed by crossing rule, true for the run centre, and then by width; the pair holds the
    // errors of k and of q. Kept outside the loop because the two rules are compared after it.
    std::map<bool, std::map<int, std::pair<double, double>>> medianError;
    for (bool centre : {false, true}) {
        std::map<int, std::vector<std::pair<double, double>>> m;
        for (int width : {0, 1, 2, 3}) m[width] = kq(width, centre);
        std::vector<double> spreadK, spreadQ;
        std::map<int, std::vector<double>> errorK, errorQ;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Square& s = all[i];
            // Undoes columnOfTime and rowOfDistance: 100 columns are about 24.96 s and 100 rows
            // about 82.8 m. The lower edge, s.y + 100, is the smaller distance and therefore comes
            // first.
            const auto [k, q] = exactEdie(
                vehicles[s.lane], s.x * kT * 60 / (kW + 4), (s.x + 100) * kT * 60 / (kW + 4),
                kL * (1 - (s.y + 100) / (kH + 4)), kL * (1 - s.y / (kH + 4)));
            for (int width : {0, 1, 2, 3}) {
                // Relative error: 20.5 measured against an exact 20 gives 0.025. Squares where the
                // exact value is zero are left out, as it is the divisor.
                if (k > 0) errorK[width].push_back(std::abs(m[width][i].first / k - 1));
                if (q > 0) errorQ[width].push_back(std::abs(m[width][i].second / q - 1));
            }
            for (int width : {2, 3}) {
                // Drops squares where width 1 reads zero or nothing, since NaN > 0 is false. Each
                // remaining square adds two values, one for width 2 and one for width 3, which
                // explains the halving in the printout and the factor 2 in the bound below.
                if (m[1][i].first > 0)
                    spreadK.push_back(std::abs(m[width][i].first / m[1][i].first - 1));
                if (m[1][i].second > 0)
                    spreadQ.push_back(std::abs(m[width][i].second / m[1][i].second - 1));
            }
        }
        std::cout << (centre ? "run centre" : "first pixel") << ": " << spreadK.size() / 2
                  << " squares with clear corners; widths 2 and 3 against 1, median |dk| "
                  << 100 * median(spreadK) << " %, |dq| " << 100 * median(spreadQ) << " %\n";
        for (int width : {0, 1, 2, 3}) {
            medianError[centre][width] = {median(errorK[width]), median(errorQ[width])};
            std::cout << "  " << (width == 0 ? "sample set" : "width " + std::to_string(width))
                      << ": median error against vehicles.txt, k " << 100 * median(errorK[width])
                      << " %, q " << 100 * median(errorQ[width]) << " %\n";
        }
        // At least 60 squares must count, so that the medians do not rest on a handful.
        ASSERT_GE(spreadK.size(), 2 * 60u);
        // Only the run centre rule has to be independent of the width, to half a percent; for the
        // first pixel rule the spread is just printed.
        if (centre) {
            EXPECT_LE(median(spreadK), 0.005);
            EXPECT_LE(median(spreadQ), 0.005);
        }
    }
    // For each drawn width the run centre must come strictly closer to the exact k and q than the
    // first pixel. The sample set, width 0, is printed but not held to this.
    for (int width : {1, 2, 3}) {
        EXPECT_LT(medianError[true][width].first, medianError[false][width].first) << width;
        EXPECT_LT(medianError[true][width].second, medianError[false][width].second) << width;
    }
}

}  // namespace
