// SPDX-License-Identifier: MIT
// The Click (eta) and Click (h-s) gestures through the script runner, as a user makes them:
// a press and a release. The press draws an inverting box; the grey offset segments of the
// series must still be painted, not inverted, so the series reads the same trajectories as a
// series started without the press. A series that is refused writes nothing.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "wave_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::TempDir;
using wave_test::lines;
using wave_test::Scene;

constexpr QRgb kGrey = 0x646969;  // RGB(100, 105, 105)

// 116 x 76 pixels, L = 80 m and T = 2 min: a column is one second and a row one metre.
// Parallel vehicles y = r0 + 30 - x, r0 = 10, 20, ..., 70, rising one row a column.
Scene parallelRisers() {
    Scene scene(116, 76);
    for (int r0 = 10; r0 <= 70; r0 += 10)
        for (int x = 0; x < 116; ++x) scene.ink(x, r0 + 30 - x);
    return scene;
}

class EtaClickE2E : public ::testing::Test {
protected:
    TempDir dir;
    Scene scene = parallelRisers();

    void SetUp() override {
        scene.save(dir / "lane1.bmp");
        testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n80\n2\n");
    }
    e2e::ScriptRun run(const std::string& body) {
        return e2e::runScript(dir.path(),
                              "answer \"" + (dir / "Open_all.txt").string() + "\"\n" + body);
    }
    std::vector<std::string> log() { return lines(readText(dir / "Edie.txt")); }
    QImage saved(const std::string& name) {
        return QImage(QString::fromStdString((dir / name).string()));
    }
    // The pixels whose colour differs between the scene and a saved picture of it.
    std::vector<std::pair<QRgb, QRgb>> changes(const QImage& after) {
        std::vector<std::pair<QRgb, QRgb>> out;
        const QImage& before = scene.image();
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QRgb a = before.pixel(x, y) & 0xffffff, b = after.pixel(x, y) & 0xffffff;
                if (a != b) out.emplace_back(a, b);
            }
        return out;
    }
};

const char kEtaSettings[] =
    "menu mnuEta\n"
    "type Text1(5) 2\n"
    "type Text1(7) 5\n";

// Five records, tau 1.6 s each, with the press as without it; every changed pixel is grey.
TEST_F(EtaClickE2E, PressAndReleaseMeasureLikeTheReleaseAlone) {
    const auto clicked = run(std::string(kEtaSettings) +
                             "press pic(0) 40 60\nrelease pic(0) 40 60\n"
                             "print Text3\nsave pic(0) clicked.bmp\n");
    ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
    EXPECT_EQ(clicked.out, std::vector<std::string>{"1.6-1.6-1.6-1.6-1.6-"});
    const std::vector<std::string> clickedLog = log();
    ASSERT_EQ(clickedLog.size(), 1u + 2 + 5);

    const auto released = run(std::string(kEtaSettings) +
                              "release pic(0) 40 60\nprint Text3\nsave pic(0) released.bmp\n");
    ASSERT_EQ(released.exitCode, 0) << released.err;
    EXPECT_EQ(released.out, clicked.out);
    EXPECT_EQ(log(), clickedLog);

    const QImage picture = saved("clicked.bmp");
    const auto changed = changes(picture);
    EXPECT_FALSE(changed.empty()) << "the segments are drawn";
    std::set<QRgb> colours;
    for (const auto& [before, after] : changed) colours.insert(after);
    EXPECT_EQ(colours, std::set<QRgb>{kGrey});
    EXPECT_EQ(changes(saved("released.bmp")), changed);
}

// The spacing snapshot (Click (h-s)) paints its vertical segments grey as well.
TEST_F(EtaClickE2E, SpacingSegmentsArePaintedGrey) {
    const auto r =
        run("menu mnuHeadSpace\ntype Text1(7) 3\n"
            "press pic(0) 40 60\nrelease pic(0) 40 60\nsave pic(0) clicked.bmp\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto changed = changes(saved("clicked.bmp"));
    ASSERT_FALSE(changed.empty());
    for (const auto& [before, after] : changed) EXPECT_EQ(after, kGrey);
}

// A refused series leaves no header in the log, and Text3 no longer shows the series before.
TEST_F(EtaClickE2E, RefusedSeriesWritesNothing) {
    const auto r = run(std::string(kEtaSettings) +
                       "release pic(0) 40 60\nprint Text3\n"
                       "type Text1(6) many\n"
                       "release pic(0) 40 60\nprint Text3\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_EQ(r.out[0], "1.6-1.6-1.6-1.6-1.6-");
    EXPECT_EQ(r.out[1], "");
    EXPECT_NE(r.err.find("status: vehs in platoon (Text1(6)) holds \"many\""), std::string::npos)
        << r.err;
    const std::vector<std::string> lines = log();
    int headers = 0;
    for (const std::string& line : lines) headers += line.rfind("**NEW Eta:**", 0) == 0;
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(lines.size(), 1u + 2 + 5);
}

}  // namespace
