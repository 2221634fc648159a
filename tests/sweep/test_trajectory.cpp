// SPDX-License-Identifier: MIT
// The trajectory trace as a value, on a bare picture: what it hands to its paint and sample
// sinks and in which order, the speed it gives, the three sample forms and the sampling
// interval's arithmetic.
#include "sweep/trajectory.h"

#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "lane_picture.h"

namespace {

using surface::Colour;
using sweep::SweepSample;

constexpr Colour kGreen = surface::kGreen;

// A lane picture in pixel coordinates, read without a form.
surface::Surface lane(const QImage& image) {
    surface::Surface s;
    s.setPicture(image);
    s.setScaleMode(surface::ScaleMode::Pixels);
    return s;
}

measure::Scales scales(double tf, double xf, double segLength = 100) {
    measure::Scales sc;
    sc.tf = tf;
    sc.xf = xf;
    sc.segLength = segLength;
    return sc;
}

using Paint = std::tuple<double, double, Colour>;

// Records what the trace hands over, painting nothing.
struct Record {
    std::vector<Paint> paints;
    std::vector<SweepSample> samples;
    double speed = 0;

    void trace(const surface::Surface& s, double x, double y, double xMax, double ymin,
               int interval, const measure::Scales& sc) {
        speed = sweep::traceTrajectory(
            s, x, y, xMax, ymin, interval, sc,
            [this](double px, double py, Colour c) { paints.emplace_back(px, py, c); },
            [this](double sx, double sy) {
                samples.push_back({sx, sy});
            });
    }
};

// One pixel per second and per metre: a row a column is 3.6 km/h.
TEST(TraceTrajectory, HandsEachBridgedGapThenEachMoveToThePaintSinkInOrder) {
    struct Case {
        const char* rule;
        std::vector<std::pair<int, int>> ink;
        std::vector<SweepSample> samples;
        std::vector<Paint> paints;
        double speed;
    };
    const measure::Scales sc = scales(900, 15);
    const Case cases[] = {
        {"gap of two up right",
         {{6, 3}},
         {{3, 4}, {6, 3}},
         {{4, 3, kGreen}, {5, 3, kGreen}, {6, 3, kGreen}},
         basic::toSingle(sweep::sweepSpeedKmh(sc, 1, 3))},
        {"down, then right",
         {{4, 5}},
         {{3, 4}, {3, 5}, {4, 5}},
         {{3, 5, kGreen}, {4, 5, kGreen}},
         basic::toSingle(sweep::sweepSpeedKmh(sc, -1, 1))},
        {"nothing to follow", {}, {{3, 4}}, {}, 50},
    };
    for (const auto& k : cases) {
        QImage image = sweep_test::lanePicture(20, 20, {{3, 4}});
        for (auto [x, y] : k.ink) image.setPixel(x, y, qRgb(0, 0, 0));
        const surface::Surface s = lane(image);
        Record r;
        r.trace(s, 3, 4, 15, 0, 1, sc);
        EXPECT_EQ(r.samples, k.samples) << k.rule;
        EXPECT_EQ(r.paints, k.paints) << k.rule;
        EXPECT_EQ(r.speed, k.speed) << k.rule;
    }
    EXPECT_FLOAT_EQ(sweep::sweepSpeedKmh(sc, 1, 1), 3.6);
}

// The staircase of rows 11 - col/2 swept to column 12, a sample every 4 iterations: green up
// to the first sample after the start, then the colour of the speed between the samples.
TEST(TraceTrajectory, SamplesEveryIntervalAndPaintsInTheColourOfTheLastSpeed) {
    QImage image = sweep_test::lanePicture(20, 12);
    for (int x = 0; x < 20; ++x) image.setPixel(x, 11 - x / 2, qRgb(0, 0, 0));
    const surface::Surface s = lane(image);
    const measure::Scales sc = scales(700, 40);
    Record r;
    r.trace(s, 0, 11, 12, 0, 4, sc);
    const std::vector<SweepSample> want = {{0, 11}, {4, 9}, {8, 7}, {12, 5}};
    EXPECT_EQ(r.samples, want);
    ASSERT_EQ(r.paints.size(), 13u);  // 13 moves to (13, 5)
    const Colour slow = sweep::speedColor(sweep::sweepSpeedKmh(sc, 2, 4) / 50);
    for (std::size_t i = 0; i < r.paints.size(); ++i)
        EXPECT_EQ(std::get<2>(r.paints[i]), i < 4 ? kGreen : slow) << i;
    EXPECT_EQ(r.speed, static_cast<float>(6.0 / 13 * 700 / (1000.0 / 60 * 40)));

    // The same trace keeping its samples, painting on the picture it reads.
    surface::Surface painted = lane(image);
    const sweep::SweepResult kept =
        sweep::traceTrajectory(painted, 0, 11, 12, 0, 4, sc,
                               [&painted](double x, double y, Colour c) { painted.pset(x, y, c); });
    EXPECT_EQ(kept.samples, want);
    EXPECT_EQ(kept.lastSpeedKmh, r.speed);
    EXPECT_EQ(painted.pixelAt(5, 9), slow);
    EXPECT_EQ(painted.pixelAt(0, 11), surface::kBlack);  // the start pixel is not painted
}

TEST(TraceTrajectory, StopsAtItsBoundsAndAtTheIterationBudget) {
    QImage image = sweep_test::lanePicture(10010, 3);
    for (int x = 0; x < 10010; ++x) image.setPixel(x, 1, qRgb(0, 0, 0));
    const surface::Surface s = lane(image);
    struct Case {
        double xMax, ymin;
        std::size_t paints;
    };
    const Case cases[] = {{5, 0, 6}, {-1, 0, 0}, {1e9, 2, 0}, {1e9, -1e9, 10000}};
    for (const auto& k : cases) {
        Record r;
        r.trace(s, 0, 1, k.xMax, k.ymin, 10000, scales(900, 15));
        EXPECT_EQ(r.paints.size(), k.paints) << k.xMax << ", " << k.ymin;
        EXPECT_EQ(r.samples.size(), k.paints ? 1u : 0u);
    }
}

TEST(SweepSamples, WrittenInEachFormByteForByte) {
    const std::vector<SweepSample> samples = {{0, 11}, {4, 9}, {2.5, 4.25}};
    EXPECT_EQ(sweep::pointListText(samples), "0,11 4,9 2.5,4.25 ");
    const measure::Scales sc = scales(700, 40);
    EXPECT_EQ(sweep::bracketedPairs(std::span(samples).first(2), sc), ", {0,95.88}, {5.14,96.62}");
    std::ostringstream out;
    sweep::writeFileLines(out, std::span(samples).first(2), sc);
    EXPECT_EQ(out.str(), " 0 " + std::string(11, ' ') + " 95.88 \r\n" +  //
                             " 5.14 " + std::string(8, ' ') + " 96.62 \r\n");
    EXPECT_EQ(sweep::pointListText({}), "");
}

TEST(SamplingInterval, WholeColumnsOfTheSecondsAtLeastOneAtMostTheBudget) {
    struct Case {
        double seconds, tf;
        int step;
    };
    const Case cases[] = {{10, 900, 10},     {2.9, 900, 2},
                          {1, 900, 1},       {0.5, 900, 1},
                          {0, 900, 1},       {-3, 900, 1},
                          {1e9, 900, 10000}, {10, 0, 1},
                          {6, 700, 4},       {10, std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const auto& k : cases)
        EXPECT_EQ(sweep::samplingInterval(k.seconds, k.tf), k.step) << k.seconds << ", " << k.tf;
}

}  // namespace

// From a whole pixel the trace tests pixels by index; from anywhere else by position. Both
// walks give the same paints, samples and speed from the same start, painting as they go (so
// later steps read earlier paints) over every neighbour rule, gaps and a step down included.
TEST(TraceTrajectory, WholePixelWalkIsThePositionWalk) {
    // A line up one row every 6 columns, with a level gap at column 10 and a stretch one row
    // lower from column 40 on.
    QImage image = sweep_test::lanePicture(60, 12);
    for (int x = 1; x < 55; ++x) image.setPixel(x, 9 - x / 6 + (x >= 40 ? 1 : 0), qRgb(0, 0, 0));
    image.setPixel(10, 9 - 10 / 6, qRgb(255, 255, 255));
    const measure::Scales sc = scales(900, 15);
    for (int interval : {1, 3, 7}) {
        surface::Surface byIndex = lane(image), byPosition = lane(image);
        std::vector<Paint> paintsA, paintsB;
        std::vector<SweepSample> samplesA, samplesB;
        const auto painter = [](surface::Surface& s, std::vector<Paint>& out) {
            return [&s, &out](double px, double py, Colour c) {
                out.emplace_back(px, py, c);
                s.pset(px, py, c);
            };
        };
        const double a =
            sweep::traceTrajectory(byIndex, 1, 9, 55, 0, interval, sc, painter(byIndex, paintsA),
                                   [&](double sx, double sy) {
                                       samplesA.push_back({sx, sy});
                                   });
        const double b = sweep::detail::walk(
            1.0, 9.0, 55, 0, interval, sc,
            [&byPosition](double px, double py) { return byPosition.inkInsideAt(px, py); },
            painter(byPosition, paintsB),
            [&](double sx, double sy) {
                samplesB.push_back({sx, sy});
            });
        EXPECT_GT(paintsA.size(), 30u);
        EXPECT_EQ(paintsA, paintsB);
        EXPECT_EQ(samplesA, samplesB);
        EXPECT_EQ(a, b);
        EXPECT_EQ(byIndex.image(), byPosition.image());
    }
}
