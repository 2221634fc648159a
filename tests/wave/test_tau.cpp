// SPDX-License-Identifier: MIT
// tau on tiny scenes where the follower repeats its leader 10 s later and 10 m upstream, so
// that the wave line of -3.6 km/h (one row per column) meets the leader exactly there.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gestures/tau_series.h"
#include "gestures/wave_analysis.h"
#include "wave_fixture.h"

namespace {

using app::TextId;
using wave_test::Scene;

constexpr double kSlope = 1;  // rows per column: -3.6 km/h at these scales

// A leader creeping at 1.8 km/h and its follower shifted by (10 s, 10 m); the follower is on
// row 55 at column 40.
Scene creepingPair() {
    Scene scene(200, 100);
    scene.creeping(60, 0, 199).creeping(75, 0, 199);
    return scene;
}

// What every record of the creeping pair holds: tau 10 s, d 10 m, the leader's 1.8 km/h, and
// k = 150 * 3.6 / (1.8 + 3.6) / (10 / 1.5) = 15 veh/km, q = 1.8 * 15 = 27 veh/h.
void expectPairRecord(const std::vector<double>& r, double timeS) {
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0], 1);
    EXPECT_NEAR(r[1], timeS, 1e-9);
    EXPECT_NEAR(r[2], 10, 1e-9);
    EXPECT_NEAR(r[3], 10, 1e-9);
    EXPECT_NEAR(r[4], 1.8, 1e-9);
    EXPECT_NEAR(r[5], 15, 1e-9);
    EXPECT_NEAR(r[6], 27, 1e-9);
}

class TauTest : public wave_test::WaveTest {};

// From a point on the follower, every 10 s (10 columns) along it, until the leader point of
// the ninth lies in the top ten rows (row 5): eight records, and x, y end where the eighth
// advance ended.
TEST_F(TauTest, SeriesAlongTheFollowerUntilTheLeaderReachesTheTopRows) {
    show(creepingPair());
    double x = 40, y = 55;
    gestures::tau(form, 0, x, y, kSlope);
    const auto r = records();
    ASSERT_EQ(r.size(), 8u);
    for (int i = 0; i < 8; ++i) expectPairRecord(r[i], 40 + 10 * i);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 15);
    std::string text3;
    for (int i = 0; i < 8; ++i) text3 += "10.0-";
    EXPECT_EQ(form.text(TextId::Text3).text, text3);
    EXPECT_EQ(form.nAreas, 11);
    // The grey segment from the first follower point to its leader point, and the panel of
    // spacing against leader speed (the follower's 80 columns ask for the narrowest frame).
    EXPECT_EQ(form.pic[0]->pixelAt(35, 50), gestures::kSegmentColour);
    EXPECT_EQ(form.qkWidth, 150);
}

// The forward walk finds the follower down the line; the backward walk starts from the start
// point, on the same line, so the records are those of a click on the follower.
TEST_F(TauTest, StartInTheBackgroundFindsTheFollowerDownTheLine) {
    show(creepingPair());
    double x = 37, y = 52;
    gestures::tau(form, 0, x, y, kSlope);
    const auto r = records();
    ASSERT_EQ(r.size(), 8u);
    expectPairRecord(r[0], 40);
}

TEST_F(TauTest, FirstMeasurementEndingTheSeriesLeavesTheStartPoint) {
    show(creepingPair());
    double x = 120, y = 15;  // the leader point would be row 5
    gestures::tau(form, 0, x, y, kSlope);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 15);
    EXPECT_EQ(form.text(TextId::Text3).text, "");
}

// v, which turns tau into k and q and ends the series when negative, is the record's own
// leader speed. Whatever the last sweep left in lastSpeed (0 before any) changes nothing.
class StaleLastSpeed : public TauTest, public ::testing::WithParamInterface<double> {};

TEST_P(StaleLastSpeed, KAndQComeFromTheLeaderSpeedOfTheRecord) {
    form.lastSpeed = GetParam();
    show(creepingPair());
    double x = 40, y = 55;
    gestures::tau(form, 0, x, y, kSlope);
    const auto r = records();
    ASSERT_EQ(r.size(), 8u);
    for (int i = 0; i < 8; ++i) expectPairRecord(r[i], 40 + 10 * i);
}

INSTANTIATE_TEST_SUITE_P(Wave, StaleLastSpeed, ::testing::Values(0.0, 77.0, -5.0));

// A leader point beside a trajectory that only climbs: neither leader walk gains a column, so
// Vleader is -1 and the series ends, although lastSpeed holds a fine positive speed.
TEST_F(TauTest, LeaderSpeedThatCannotBeMeasuredEndsTheSeries) {
    Scene scene(200, 100);
    scene.climbing(30, 20, 49).stopped(60, 0, 199);
    show(scene);
    form.lastSpeed = 50;
    double x = 40, y = 60;
    gestures::tau(form, 0, x, y, kSlope);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 60);
}

// On the zoom view (image number ML) the offsets and times are divided by the zoom factor.
TEST_F(TauTest, ZoomViewDividesByTheZoomFactor) {
    form.ML = 0;
    type(TextId::Text2, "2");
    show(creepingPair());
    double x = 40, y = 55;
    gestures::tau(form, 0, x, y, kSlope);
    const auto r = records();
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0][1], 20, 1e-9);
    EXPECT_NEAR(r[0][2], 5, 1e-9);
    EXPECT_NEAR(r[0][3], 5, 1e-9);
}

struct Refusal {
    TextId box;
    const char* text;
    const char* told;
};
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << app::textName(r.box) << " \"" << r.text << "\"";
}

class TauRefusal : public TauTest, public ::testing::WithParamInterface<Refusal> {};

// A box that holds no number refuses the series before anything is logged; Text3, which shows
// the series measured, is emptied so that it does not show the one before.
TEST_P(TauRefusal, BoxWithoutANumberIsToldAndNothingIsMeasured) {
    show(creepingPair());
    type(TextId::Text3, "kept");
    type(GetParam().box, GetParam().text);
    const auto before = log();
    double x = 40, y = 55;
    gestures::tau(form, 0, x, y, kSlope);
    EXPECT_EQ(log(), before);
    EXPECT_EQ(form.text(TextId::Text3).text, "");
    EXPECT_TRUE(ui.toldAbout(GetParam().told)) << ui.statuses.size();
}

INSTANTIATE_TEST_SUITE_P(Wave, TauRefusal,
                         ::testing::Values(Refusal{TextId::Text1_7, "many", "# of areas"},
                                           Refusal{TextId::Text1_5, "", "dt [sec]"},
                                           Refusal{TextId::Text1_6, "5 cars", "vehs in platoon"}));

TEST_F(TauTest, MoreMeasurementsThanTheTableHoldsAreCutWithANote) {
    show(creepingPair());
    type(TextId::Text1_7, "250");
    const auto set = gestures::readTauSettings(form, 0);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->M, wave::kMaxMeasurements);
    EXPECT_TRUE(ui.toldAbout("250"));
}

// A wave speed of 0 (a Line gesture that snapped flat) and a standing leader: v = w = 0 leaves
// k = 0 / 0, which the record writes as empty items, not "NaN".
TEST_F(TauTest, DensityWithoutAValueIsLoggedEmpty) {
    Scene scene(200, 100);
    scene.stopped(30, 0, 199).stopped(40, 0, 199);
    show(scene);
    form.waveSpeed = 0;
    double x = 60, y = 40;
    gestures::tau(form, 0, x, y, kSlope);
    const auto r = records();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].size(), 5u);  // lane, time, tau, d, Vleader; k and q empty
    const std::string log = testing_support::readText(dir / "Edie.txt");
    EXPECT_EQ(log.find("NaN"), std::string::npos) << log;
}

}  // namespace
