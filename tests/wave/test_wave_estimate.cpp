// SPDX-License-Identifier: MIT
// The wave speed estimated from the stopped vehicles: on the sample set's three lanes against
// the simulation's wave speed, and on generated queues whose wave is known exactly: two waves,
// a wave that leaves the picture, noise pixels, and traffic that never stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include <QImage>

#include "support/sample_set.h"
#include "wave/wave_estimate.h"

namespace {

using testing_support::sampleSet;
using testing_support::sampleTruth;

// ---- The sample set.

const measure::Scales kSampleScales{500, 15 * 2404 / 10.0, 15 * 604 / 500.0};

TEST(WaveEstimate, FindsTheSampleLanesWaveWithinHalfAPerCent) {
    // The simulation's -d / tau, and the program's default wave speed, 0.008 % apart.
    const double truth = sampleTruth("wave_speed_kmh").at(0);
    constexpr double kDefaultWave = -19.7624;
    for (int lane = 1; lane <= 3; ++lane) {
        surface::Surface pic;
        ASSERT_TRUE(pic.load(sampleSet() / ("lane" + std::to_string(lane) + ".bmp")).isOk());
        const auto e = wave::estimateWave(pic, std::nullopt, kSampleScales);
        ASSERT_TRUE(e.hasValue()) << "lane " << lane;
        const wave::SpeedFit& w = e->wave;
        const double shock = sampleTruth("lane " + std::to_string(lane) + " queue_shock_kmh").at(0);
        std::printf(
            "lane %d: wave %.3f km/h [%.3f, %.3f] from %d vehicles in %zu line(s); "
            "arrival shock %.3f [%.3f, %.3f] (truth %.3f)\n",
            lane, w.speedKmh, w.intervalKmh.low, w.intervalKmh.high, w.vehicles, w.fit.lines.size(),
            e->arrival ? e->arrival->speedKmh : NAN, e->arrival ? e->arrival->intervalKmh.low : NAN,
            e->arrival ? e->arrival->intervalKmh.high : NAN, shock);
        for (const double t : {truth, kDefaultWave}) {
            EXPECT_NEAR(w.speedKmh, t, 0.005 * std::abs(t)) << "lane " << lane;
            EXPECT_TRUE(w.intervalKmh.contains(t)) << "lane " << lane;
        }
        EXPECT_GE(w.vehicles, 10);
    }
}

// ---- Generated queues, on the sample's scales: four columns a second, 1.208 rows a metre.

const measure::Scales& kScales = kSampleScales;
constexpr double kColsPerS = 2404 / 600.0, kRowsPerM = 604 / 500.0;

// Bresenham's line, both ends included, clipped to the picture.
void line(QImage& image, long x0, long y0, long x1, long y1) {
    const long dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < image.width() && y0 < image.height())
            image.setPixel(static_cast<int>(x0), static_cast<int>(y0), qRgb(0, 0, 0));
        if (x0 == x1 && y0 == y1) return;
        const long e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// A queue: vehicle n stands firstM + n * spacingM metres below the top row from
// firstStopS + n * arrivalS seconds to firstDriveOffS + n * delayS, coming and going at
// 25 m/s. Its wave moves spacingM / delayS m/s upstream.
struct Queue {
    double firstM, spacingM, firstStopS, arrivalS, firstDriveOffS, delayS;
    int vehicles;
    double speedKmh() const { return -spacingM / delayS * 3.6; }
    double shockKmh() const { return -spacingM / arrivalS * 3.6; }
    long row(int n) const { return std::lround((firstM + n * spacingM) * kRowsPerM); }
    long stopCol(int n) const { return std::lround((firstStopS + n * arrivalS) * kColsPerS); }
    long driveOffCol(int n) const { return std::lround((firstDriveOffS + n * delayS) * kColsPerS); }
};
void draw(QImage& image, const Queue& q) {
    constexpr double kFree = 25 * kRowsPerM / kColsPerS;  // rows per column
    for (int n = 0; n < q.vehicles; ++n) {
        const long row = q.row(n), stop = q.stopCol(n), off = q.driveOffCol(n);
        const double below = image.height() + 10 - row;
        line(image, std::lround(stop - below / kFree), row + std::lround(below), stop, row);
        line(image, stop, row, off, row);
        line(image, off, row, std::lround(off + (row + 10) / kFree), -10);
    }
}
QImage white(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
surface::Surface shown(const QImage& image) {
    surface::Surface s;
    s.setPicture(image);
    s.setScaleMode(surface::ScaleMode::Pixels);
    return s;
}
void expectSpeed(const wave::SpeedFit& fit, double truth) {
    EXPECT_NEAR(fit.speedKmh, truth, 0.005 * std::abs(truth));
    EXPECT_TRUE(fit.intervalKmh.contains(truth))
        << "[" << fit.intervalKmh.low << ", " << fit.intervalKmh.high << "] " << truth;
}

// 30 vehicles 8.3 m apart, arriving every 2.5 s, driving off every 1.6 s: -18.675 km/h.
const Queue kQueue{15, 8.3, 10, 2.5, 110, 1.6, 30};

TEST(WaveEstimate, ReadsAKnownWaveFromItsDriveOffs) {
    QImage image = white(900, 400);
    draw(image, kQueue);
    const auto e = wave::estimateWave(shown(image), std::nullopt, kScales);
    ASSERT_TRUE(e.hasValue());
    expectSpeed(e->wave, kQueue.speedKmh());
    EXPECT_EQ(e->wave.vehicles, kQueue.vehicles);
    ASSERT_EQ(e->wave.fit.lines.size(), 1u);
    // The stops line up along the queue's arrival shock.
    ASSERT_TRUE(e->arrival);
    expectSpeed(*e->arrival, kQueue.shockKmh());
}

// A second queue further upstream, two minutes later.
Queue laterQueue() {
    Queue later = kQueue;
    later.firstM = 40, later.firstStopS = 130, later.firstDriveOffS = 230, later.vehicles = 25;
    return later;
}

TEST(WaveEstimate, FitsTwoWavesWithOneSlopeAndALineEach) {
    QImage image = white(1200, 400);
    draw(image, kQueue);
    draw(image, laterQueue());
    const auto e = wave::estimateWave(shown(image), std::nullopt, kScales);
    ASSERT_TRUE(e.hasValue());
    expectSpeed(e->wave, kQueue.speedKmh());
    ASSERT_EQ(e->wave.fit.lines.size(), 2u);
    EXPECT_EQ(e->wave.vehicles, 55);
    // Each line runs through its own queue's drive-offs, from its first.
    for (const Queue& q : {kQueue, laterQueue()}) {
        bool found = false;
        for (const wave::FittedLine& l : e->wave.fit.lines)
            found |= std::abs(l.from.col - q.driveOffCol(0)) <= 1.5 &&
                     std::abs(l.from.row - q.row(0)) <= 1.5;
        EXPECT_TRUE(found) << q.firstDriveOffS;
    }
}

TEST(WaveEstimate, TakesOnlyTheDriveOffsItSeesOfAWaveThatLeavesThePicture) {
    // 40 vehicles, down to 339 m (row 410), in a picture 300 rows (248 m) high and 560
    // columns (140 s) wide: the queue reaches past the bottom, and the vehicles that drive off
    // after the right edge stand on until it, so their drive-offs are not seen.
    QImage image = white(560, 300);
    Queue q = kQueue;
    q.vehicles = 40;
    draw(image, q);
    int seen = 0;
    for (int n = 0; n < q.vehicles; ++n) seen += q.row(n) < 300 && q.driveOffCol(n) < 559;
    ASSERT_GE(seen, 10);
    const auto e = wave::estimateWave(shown(image), std::nullopt, kScales);
    ASSERT_TRUE(e.hasValue());
    expectSpeed(e->wave, q.speedKmh());
    EXPECT_EQ(e->wave.vehicles, seen);
}

TEST(WaveEstimate, IsNotMisledByNoisePixels) {
    QImage image = white(900, 400);
    draw(image, kQueue);
    std::mt19937 random(7);
    for (int i = 0; i < 900 * 400 / 100; ++i)  // one pixel in a hundred
        image.setPixel(static_cast<int>(random() % 900), static_cast<int>(random() % 400),
                       qRgb(0, 0, 0));
    const auto e = wave::estimateWave(shown(image), std::nullopt, kScales);
    ASSERT_TRUE(e.hasValue());
    expectSpeed(e->wave, kQueue.speedKmh());
}

TEST(WaveEstimate, MeasuresOnlyInsideTheBox) {
    QImage image = white(1200, 400);
    draw(image, kQueue);
    draw(image, laterQueue());
    // From 175 s on: the later queue's drive-offs, all of them; the first queue has gone.
    const auto e = wave::estimateWave(shown(image), wave::PixelBox{700, 0, 1199, 399}, kScales);
    ASSERT_TRUE(e.hasValue());
    EXPECT_EQ(e->wave.vehicles, 25);
    ASSERT_EQ(e->wave.fit.lines.size(), 1u);
}

TEST(WaveEstimate, RefusesWhereVehiclesNeverStop) {
    // Free flow at 25 m/s, a vehicle every 2 s.
    QImage image = white(900, 400);
    for (int n = 0; n < 120; ++n) line(image, 8 * n, 410, 8 * n + 58, -10);
    const auto e = wave::estimateWave(shown(image), std::nullopt, kScales);
    ASSERT_FALSE(e.hasValue());
    EXPECT_EQ(e.problem().kind, basic::ProblemKind::TooFewStops);
    EXPECT_EQ(e.problem().number, 0);
    // A queue of three is no wave either.
    QImage three = white(900, 400);
    Queue few = kQueue;
    few.vehicles = 3;
    draw(three, few);
    const auto f = wave::estimateWave(shown(three), std::nullopt, kScales);
    ASSERT_FALSE(f.hasValue());
    EXPECT_EQ(f.problem().number, 3);
}

}  // namespace
