// SPDX-License-Identifier: MIT
// The trajectory sweep: one sweep of 10000 iterations along a zigzag trajectory (45 degrees
// up for 20 columns, then down for 20, where every column down takes the step-down rule and
// a step right), painting only, with the point list and with file lines. Items are sweep
// iterations, so 1 / items_per_second is the time of one iteration. The trace is also timed
// alone, as the value function the sweep adapts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <QImage>

#include "app/form.h"
#include "gestures/sweep.h"
#include "support/fake_ui.h"

namespace {

constexpr int kWidth = 8000;
constexpr int kBase = 25;

QImage zigzagLane() {
    QImage image(kWidth, kBase + 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < kWidth; ++x) {
        const int phase = x % 40;
        const int rise = phase <= 20 ? phase : 40 - phase;
        image.setPixel(x, kBase - rise, qRgb(0, 0, 0));
    }
    return image;
}

struct Bench {
    testing_support::FakeUi ui;
    app::Form form{ui};
    Bench() {
        form.pic[0]->setPicture(zigzagLane());
        form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
        form.tf = 900;  // a sample every 10 columns at the default 10 seconds
        form.xf = 15;
        form.segLength = 100;
    }
};

void sweepOnce(benchmark::State& state, int F, surface::InkRule rule = {}) {
    Bench b;
    b.form.pic[0]->setInkRule(rule);
    std::string c;
    std::ostringstream file;
    for (auto _ : state) {
        c.clear();
        file.str("");
        gestures::sweep_speed(b.form, 0, kBase, 0, 1e9, -1e9, c, F, &file);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * sweep::kMaxIterations);
    // The sweep must have run its whole budget: one sample every 10 iterations.
    c.clear();
    gestures::sweep_speed(b.form, 0, kBase, 0, 1e9, -1e9, c, gestures::kPointList);
    if (std::count(c.begin(), c.end(), ' ') != sweep::kMaxIterations / 10)
        state.SkipWithError("the sweep ended before its 10000 iterations");
}

void BM_SweepPaintOnly(benchmark::State& state) {
    sweepOnce(state, 0);
}
void BM_SweepPointList(benchmark::State& state) {
    sweepOnce(state, gestures::kPointList);
}
void BM_SweepFileLines(benchmark::State& state) {
    sweepOnce(state, gestures::kFileLines);
}
// Read by an ink threshold.
void BM_SweepPaintOnlyThreshold(benchmark::State& state) {
    sweepOnce(state, 0, surface::InkRule::darkestBelow(160));
}
// The trace alone, as a value: the picture, the scales and a paint sink, no form.
void BM_TraceTrajectoryPaintOnly(benchmark::State& state) {
    Bench b;
    surface::Surface& pic = *b.form.pic[0];
    const measure::Scales& scales = b.form;
    const int interval = gestures::samplingInterval(b.form);
    auto paint = [&pic](double x, double y, surface::Colour c) { pic.pset(x, y, c); };
    for (auto _ : state) {
        const double v = sweep::traceTrajectory(pic, 0, kBase, 1e9, -1e9, interval, scales, paint,
                                                sweep::kNoSamples);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * sweep::kMaxIterations);
}
BENCHMARK(BM_SweepPaintOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceTrajectoryPaintOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepPaintOnlyThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepPointList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepFileLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
