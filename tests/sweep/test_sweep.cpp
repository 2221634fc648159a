// SPDX-License-Identifier: MIT
// The trajectory sweep: its colour scale, neighbour rules, sampling and output forms, and its
// bounds.
#include "gestures/sweep.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lane_picture.h"
#include "support/fake_ui.h"

namespace {

using app::Form;
using app::TextId;
using gestures::sweep_speed;
using surface::Colour;
using sweep::speedColor;
using sweep_test::lanePicture;
using sweep_test::pixel;
using sweep_test::showLane;
using testing_support::FakeUi;

constexpr Colour kGreen = 65280;
constexpr Colour kBlack = 0;
constexpr Colour kWhite = surface::kWhite;

constexpr Colour rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

TEST(SpeedColor, FollowsTheTenthGridAndTheThreeChannelCurves) {
    struct Case {
        double s;
        Colour colour;
    };
    const Case cases[] = {
        {0.06, rgb(0, 26, 161)},
        {0.2, rgb(0, 77, 200)},
        {0.5, rgb(1, 153, 230)},
        {0.9, rgb(80, 230, 250)},
        {0.98, rgb(204, 250, 254)},
        {0.99, rgb(228, 252, 254)},
        {0.992, kGreen},
        {5, kGreen},
        {0, rgb(255, 0, 0)},
        {-0.1, kBlack},
        {0.1, rgb(0, 51, 185)},
        {0.8999999999999999, rgb(80, 229, 250)},
    };
    for (const auto& c : cases) EXPECT_EQ(speedColor(c.s), c.colour) << "s = " << c.s;
}

class SweepTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form form{ui};
    std::string c;

    void sweepFrom(double x, double y, double xMax = 1e9, double ymin = -1e9, int F = 1) {
        sweep_speed(form, x, y, 0, xMax, ymin, c, F);
    }
};

// From (3, 4) of a 20 x 20 picture with one more trajectory pixel: the rule that finds it, the gap
// it paints and where it moves. Text1(3) = 0 samples every iteration, so the text lists every
// position.
TEST_F(SweepTest, EachNeighbourRuleMovesAndPaintsItsGap) {
    struct Case {
        const char* rule;
        std::vector<std::pair<int, int>> ink;
        const char* positions;
        std::vector<std::pair<int, int>> painted;
    };
    const Case cases[] = {
        {"1 right", {{4, 4}}, "3,4 4,4 ", {{4, 4}}},
        {"2 up right", {{4, 3}}, "3,4 4,3 ", {{4, 3}}},
        {"3 up", {{3, 3}}, "3,4 3,3 ", {{3, 3}}},
        {"4 gap of one up right", {{5, 3}}, "3,4 5,3 ", {{4, 3}, {5, 3}}},
        {"5 gap of two up right", {{6, 3}}, "3,4 6,3 ", {{4, 3}, {5, 3}, {6, 3}}},
        {"6 level gap of one", {{5, 4}}, "3,4 5,4 ", {{4, 4}, {5, 4}}},
        {"7 gap of one up", {{3, 2}}, "3,4 3,2 ", {{3, 3}, {3, 2}}},
        {"8 down, then right", {{4, 5}}, "3,4 3,5 4,5 ", {{3, 5}, {4, 5}}},
        {"level gap of two ends it", {{6, 4}}, "3,4 ", {}},
        {"5 before 6", {{6, 3}, {5, 4}}, "3,4 6,3 ", {{4, 3}, {5, 3}, {6, 3}}},
        {"3 before 4, then 6", {{3, 3}, {5, 3}}, "3,4 3,3 5,3 ", {{3, 3}, {4, 3}, {5, 3}}},
    };
    for (const auto& k : cases) {
        QImage image = lanePicture(20, 20, {{3, 4}});
        for (auto [x, y] : k.ink) image.setPixel(x, y, qRgb(0, 0, 0));
        showLane(form, image);
        form.text(TextId::Text1_3).text = "0";
        c.clear();
        sweepFrom(3, 4, 15);
        EXPECT_EQ(c, k.positions) << k.rule;
        std::vector<std::pair<int, int>> painted;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (pixel(form, x, y) != kBlack && pixel(form, x, y) != kWhite)
                    painted.push_back({x, y});
        std::sort(painted.begin(), painted.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        auto want = k.painted;
        std::sort(want.begin(), want.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        EXPECT_EQ(painted, want) << k.rule;
        EXPECT_EQ(pixel(form, 3, 4), kBlack) << k.rule << ": the start pixel is not painted";
    }
}

// Outside the picture is background for the tracer: a trace that reaches the top or the right
// edge ends there instead of running on along the edge.
TEST_F(SweepTest, EndsWhereItsTrajectoryLeavesThePicture) {
    struct Case {
        const char* edge;
        std::vector<std::pair<int, int>> ink;  // the first is the start
        const char* positions;
    };
    const Case cases[] = {
        {"top", {{3, 2}, {4, 1}, {5, 0}}, "3,2 4,1 5,0 "},
        {"right", {{7, 2}, {8, 2}, {9, 2}}, "7,2 8,2 9,2 "},
        {"top right corner", {{7, 2}, {8, 1}, {9, 0}}, "7,2 8,1 9,0 "},
    };
    for (const auto& k : cases) {
        QImage image = lanePicture(10, 6);
        for (auto [x, y] : k.ink) image.setPixel(x, y, qRgb(0, 0, 0));
        showLane(form, image);
        form.text(TextId::Text1_3).text = "0";
        c.clear();
        sweepFrom(k.ink.front().first, k.ink.front().second);
        EXPECT_EQ(c, k.positions) << k.edge;
    }
}

// A staircase climbing one row every two columns, rows 11 - col/2, swept from (0, 11) to
// column 12 with a sample every 4 iterations (6 seconds at tf = 700), xf = 40, L = 100.
class StaircaseSweep : public SweepTest {
protected:
    void SetUp() override {
        QImage image = lanePicture(20, 12);
        for (int x = 0; x < 20; ++x) image.setPixel(x, 11 - x / 2, qRgb(0, 0, 0));
        showLane(form, image);
        form.tf = 700;
        form.xf = 40;
        form.text(TextId::Text1_3).text = "6";
    }
};

TEST_F(StaircaseSweep, WritesEachOutputFormByteForByte) {
    EXPECT_EQ(gestures::samplingInterval(form), 4);
    sweepFrom(0, 11, 12, 0, gestures::kPointList);
    EXPECT_EQ(c, "0,11 4,9 8,7 12,5 ");

    showLane(form, form.pic[0]->picture());
    c = "start";
    form.tf = 700;
    form.xf = 40;
    sweepFrom(0, 11, 12, 0, gestures::kBracketedPairs);
    EXPECT_EQ(c, "start, {0,95.88}, {5.14,96.62}, {10.29,97.38}, {15.43,98.12}");

    std::ostringstream file;
    c = "kept";
    sweep_speed(form, 0, 11, 0, 12, 0, c, gestures::kFileLines, &file);
    EXPECT_EQ(c, "kept");
    // t from column 1, d from column 15: each item pads to the next 14-column zone.
    EXPECT_EQ(file.str(), " 0 " + std::string(11, ' ') + " 95.88 \r\n" +         //
                              " 5.14 " + std::string(8, ' ') + " 96.62 \r\n" +   //
                              " 10.29 " + std::string(7, ' ') + " 97.38 \r\n" +  //
                              " 15.43 " + std::string(7, ' ') + " 98.12 \r\n");

    std::ostringstream none;
    sweep_speed(form, 0, 11, 0, 12, 0, c, 0, &none);
    EXPECT_EQ(c, "kept");
    EXPECT_EQ(none.str(), "");
}

TEST_F(StaircaseSweep, PaintsInTheColourOfTheLastSampleAndLeavesTheMeanSpeed) {
    sweepFrom(0, 11, 12, 0);
    // Green until the first speed sample at iteration 4; then 0.525 km/h, ratio 0.0105.
    const Colour slow = speedColor(0.0105);
    EXPECT_EQ(slow, rgb(0, 26, 161));
    EXPECT_EQ(pixel(form, 0, 11), kBlack);
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(pixel(form, x, 11 - x / 2), kGreen) << x;
    for (int x = 5; x <= 13; ++x) EXPECT_EQ(pixel(form, x, 11 - x / 2), slow) << x;
    EXPECT_EQ(pixel(form, 14, 4), kBlack);
    // Mean from the start to (13, 5): 6 rows in 13 columns, in single precision.
    EXPECT_EQ(form.lastSpeed, static_cast<float>(6.0 / 13 * 700 / (1000.0 / 60 * 40)));
}

TEST_F(SweepTest, FortyFiveDegreesAtOnePixelPerSecondAndMetreIs3Point6Kmh) {
    QImage image = lanePicture(30, 30);
    for (int x = 0; x < 30; ++x) image.setPixel(x, 29 - x, qRgb(0, 0, 0));
    showLane(form, image);
    sweepFrom(0, 29, 20, 0);
    EXPECT_EQ(form.lastSpeed, 3.6f);
}

TEST_F(SweepTest, StartBeyondTheBoundsDoesNothing) {
    showLane(form, lanePicture(10, 10, {{5, 5}, {6, 5}}));
    form.lastSpeed = 7;
    sweepFrom(5, 5, 4, 0);
    EXPECT_EQ(c, "");
    EXPECT_EQ(form.lastSpeed, 50);
    form.lastSpeed = 7;
    sweepFrom(5, 5, 9, 6);
    EXPECT_EQ(c, "");
    EXPECT_EQ(form.lastSpeed, 50);
    EXPECT_EQ(pixel(form, 6, 5), kBlack);
}

TEST_F(SweepTest, AClimbOnlySweepKeepsTheReferenceSpeed) {
    QImage image = lanePicture(10, 20);
    for (int y = 0; y < 20; ++y) image.setPixel(4, y, qRgb(0, 0, 0));
    showLane(form, image);
    form.text(TextId::Text1_3).text = "1";  // a sample every iteration (15 columns a second)
    sweepFrom(4, 19, 100, 10);
    EXPECT_EQ(form.lastSpeed, 50);
    EXPECT_EQ(pixel(form, 4, 10), kGreen);
    EXPECT_EQ(pixel(form, 4, 9), kGreen);  // the last climb ends above ymin, painted
    EXPECT_EQ(pixel(form, 4, 8), kBlack);
}

TEST_F(SweepTest, StopsAfterTenThousandIterations) {
    QImage image = lanePicture(10010, 1);
    for (int x = 0; x < 10010; ++x) image.setPixel(x, 0, qRgb(0, 0, 0));
    showLane(form, image);
    sweepFrom(0, 0);
    EXPECT_EQ(pixel(form, 10000, 0), speedColor(0));
    EXPECT_EQ(pixel(form, 10001, 0), kBlack);
    EXPECT_EQ(form.lastSpeed, 0);
}

TEST_F(SweepTest, PixelsOutsideThePictureCountAsTrajectory) {
    showLane(form, lanePicture(4, 4, {{2, 1}, {3, 1}}));
    sweepFrom(2, 1, 6, 0);
    EXPECT_EQ(c, "2,1 ");          // a 10-second interval: only the start is sampled
    EXPECT_EQ(form.lastSpeed, 0);  // level to column 7, past xMax 6
}

// Text1(3) in seconds gives the columns between samples; what gives fewer than one column
// samples every iteration, and a text that is no number falls back to the box's default 10
// seconds with one note for that text.
TEST_F(SweepTest, SamplingIntervalFromText1Of3) {
    form.tf = 900;  // 1 column per second
    struct Case {
        const char* text;
        int step;
    };
    const Case cases[] = {{"10", 10}, {"2.9", 2}, {"1", 1},      {"0.5", 1},
                          {"0", 1},   {"-3", 1},  {"1e9", 10000}};
    for (const auto& k : cases) {
        form.text(TextId::Text1_3).text = k.text;
        EXPECT_EQ(gestures::samplingInterval(form), k.step) << k.text;
    }
    EXPECT_TRUE(ui.statuses.empty());

    form.text(TextId::Text1_3).text = "abc";
    EXPECT_EQ(gestures::samplingInterval(form), 10);
    EXPECT_EQ(gestures::samplingInterval(form), 10);
    ASSERT_EQ(ui.statuses.size(), 1u);
    EXPECT_TRUE(ui.toldAbout("Text1(3): 'abc' is not a number"));
    form.text(TextId::Text1_3).text = "";
    EXPECT_EQ(gestures::samplingInterval(form), 10);
    EXPECT_EQ(ui.statuses.size(), 2u);

    form.tf = 0;  // no scales yet
    form.text(TextId::Text1_3).text = "10";
    EXPECT_EQ(gestures::samplingInterval(form), 1);
}

TEST_F(SweepTest, FractionalStartsReadAndPaintTheNearestPixel) {
    showLane(form, lanePicture(20, 20, {{2, 4}, {4, 4}}));
    form.text(TextId::Text1_3).text = "0";
    sweepFrom(2.5, 4.25, 15);
    // 2.5 is pixel 2 and 3.5 pixel 4 (halves to even), so pixel 3 is skipped, then 4.5 is
    // pixel 4 again; the second move paints pixel 4 in the red of the level sample.
    EXPECT_EQ(c, "2.5,4.25 3.5,4.25 4.5,4.25 ");
    EXPECT_EQ(pixel(form, 3, 4), kWhite);
    EXPECT_EQ(pixel(form, 4, 4), speedColor(0));
}

}  // namespace
