// SPDX-License-Identifier: MIT
// The two drivers of tau: the eta series of the vehicles crossing a line, and the spacing
// snapshot with its out.txt. Scenes at one second per column and one metre per row.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "gestures/wave_analysis.h"
#include "wave_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using wave_test::lines;
using wave_test::numbers;
using wave_test::Scene;

// The picture of a panel whose frame is the narrowest, 150 pixels: 150 + 70 by 234 pixels of
// frame, less the 2-pixel border on every side.
constexpr int kPanelW = 216, kPanelH = 230;

QImage picture(const fs::path& file) {
    return QImage(QString::fromStdString(file.string()));
}

class EtaBatchTest : public wave_test::WaveTest {
protected:
    // Three creeping vehicles, each repeating the one before 10 s later and 10 m upstream.
    void SetUp() override {
        WaveTest::SetUp();
        Scene scene(200, 100);
        scene.creeping(60, 0, 199).creeping(75, 0, 199).creeping(90, 0, 199);
        show(scene);
    }
};

// Each crossing vehicle gets its marker and titles, its series along the wave line of
// waveSpeed, and its panel as out/eta_i.bmp; its crossing point moves to where its series
// ended.
TEST_F(EtaBatchTest, OneSeriesPerCrossingVehicle) {
    form.crossPoints[1] = {40, 55};  // the second vehicle, behind the first
    form.crossPoints[2] = {50, 65};  // the third
    gestures::tau_batch(form, 0, 2);

    const auto l = log();
    ASSERT_EQ(l.size(), 1u + 2 + 8 + 2 + 10);
    EXPECT_EQ(l[1], "**NEW Eta:**, w=            -3.6 ");
    EXPECT_EQ(l[2], "img  time    tau     d   Vleader     k   q");
    EXPECT_EQ(l[11], l[1]);
    EXPECT_EQ(l[12], l[2]);
    for (int i : {3, 10, 13, 22}) {
        const auto r = numbers(l[i]);
        ASSERT_EQ(r.size(), 7u);
        EXPECT_NEAR(r[2], 10, 1e-9);
        EXPECT_NEAR(r[3], 10, 1e-9);
    }
    EXPECT_EQ(form.crossPoints[1].col, 120);
    EXPECT_EQ(form.crossPoints[1].row, 15);
    EXPECT_EQ(form.crossPoints[2].col, 150);
    EXPECT_EQ(form.crossPoints[2].row, 15);
    for (const char* name : {"eta_1.bmp", "eta_2.bmp"}) {
        const QImage p = picture(dir / "out" / name);
        EXPECT_EQ(p.width(), kPanelW) << name;
        EXPECT_EQ(p.height(), kPanelH) << name;
    }
}

TEST_F(EtaBatchTest, NoCrossingWritesNothing) {
    const auto before = log();
    gestures::tau_batch(form, 0, 0);
    EXPECT_EQ(log(), before);
    EXPECT_TRUE(fs::is_directory(dir / "out"));
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

class SpacingsTest : public wave_test::WaveTest {
protected:
    // Two stopped vehicles 20 m apart, measured every 20 s.
    Scene queue() {
        type(app::TextId::Text1_5, "20");
        Scene scene(300, 100);
        scene.stopped(40, 0, 299).stopped(60, 0, 299);
        return scene;
    }
};

// Up the vertical line from a click on the follower: the spacing at each instant, 20 s apart,
// in the log and in out.txt; the panel as out/Spacing_lane_1.bmp.
TEST_F(SpacingsTest, SnapshotGoesToTheLogAndToOutTxt) {
    show(queue());
    double x = 50, y = 60;
    gestures::Spacings_for_LC(form, 0, x, y);

    const auto l = log();
    ASSERT_EQ(l.size(), 3u + 11);
    EXPECT_EQ(l[1], "**NEW Spacings_for_LC; Origin lane:0 **");
    EXPECT_EQ(l[2], "lane  time(s)    tau(bad)  Spacing(m)   Vleader(kph)     k(bad)   q(bad)");
    const auto out = lines(readText(dir / "out" / "out.txt"));
    ASSERT_EQ(out.size(), 1u + 11);
    EXPECT_EQ(out[0], "Lane          Tme, s        Spacing(m)    Vleader(kph)");
    for (int i = 0; i < 11; ++i) {
        const auto r = numbers(out[i + 1]);
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0], 1);
        EXPECT_NEAR(r[1], 50 + 20 * i, 1e-6);
        EXPECT_NEAR(r[2], 20, 1e-9);
        EXPECT_EQ(r[3], 0);
        const auto full = numbers(l[3 + i]);
        ASSERT_EQ(full.size(), 7u);
        EXPECT_LT(full[2], 0.01) << "tau along the vertical line";
    }
    EXPECT_EQ(x, 270);
    EXPECT_EQ(y, 60);
    const QImage p = picture(dir / "out" / "Spacing_lane_1.bmp");
    EXPECT_EQ(p.width(), kPanelW + 70) << "a frame as wide as the follower's 220 columns";
    EXPECT_EQ(p.height(), kPanelH);
}

TEST_F(SpacingsTest, SecondSnapshotReplacesOutTxtAndAddsToTheLog) {
    show(queue());
    double x = 50, y = 60;
    gestures::Spacings_for_LC(form, 0, x, y);
    form.pic[0]->cls();  // as the next click's press does
    x = 150;
    y = 60;
    gestures::Spacings_for_LC(form, 0, x, y);
    // The follower runs out of the picture after column 299.
    const auto out = lines(readText(dir / "out" / "out.txt"));
    ASSERT_EQ(out.size(), 1u + 8);
    EXPECT_NEAR(numbers(out[1])[1], 150, 1e-6);
    EXPECT_EQ(log().size(), 1u + 2 + 11 + 2 + 8);
}

// Image index 2 is image number 3: the picture is named by the number, the header line by
// the index.
TEST_F(SpacingsTest, ImageNumberThreeNamesItsPicture) {
    form.ML = 3;
    form.ensureSlot(3);
    show(queue(), 2);
    double x = 50, y = 60;
    gestures::Spacings_for_LC(form, 2, x, y);
    EXPECT_EQ(log()[1], "**NEW Spacings_for_LC; Origin lane:2 **");
    EXPECT_EQ(numbers(log()[3])[0], 3);
    EXPECT_TRUE(fs::exists(dir / "out" / "Spacing_lane_3.bmp"));
}

// A file in the way of the out folder: the user is told, the log keeps the snapshot.
TEST_F(SpacingsTest, OutFolderThatCannotBeMadeIsToldAndTheLogStays) {
    show(queue());
    testing_support::writeText(dir / "out", "in the way");
    double x = 50, y = 60;
    gestures::Spacings_for_LC(form, 0, x, y);
    EXPECT_TRUE(ui.toldAbout("cannot be created"));
    EXPECT_EQ(log().size(), 3u + 11);
    EXPECT_EQ(readText(dir / "out"), "in the way");
}

}  // namespace
