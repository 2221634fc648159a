// SPDX-License-Identifier: MIT
// Color Trajectories over a 20000 x 2000 lane image with 1000 trajectories, beside what it is
// made of: the sweeps alone (each trajectory traced from the pixel the command traces it from)
// and one read of every pixel, column by column as the command's scan meets them and row by
// row as memory holds them. "ns_per_px" is a time per pixel of the image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "export/exports.h"
#include "gestures/sweep.h"
#include "support/fake_ui.h"

namespace {

constexpr int kW = 20000;
constexpr int kH = 2000;
constexpr int kTrajectories = 1000;

// Vehicles entering at the bottom every 20 columns (the first ones already on the road at the
// start), each climbing as a staircase of 4-connected pixels: 2 or 3 columns a row, slower and
// faster by stretches of 200 rows, the same for all so that, as in one lane, none overtakes.
QImage laneWithTrajectories() {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int v = 0; v < kTrajectories; ++v) {
        int x = v * 20 - 5000;
        for (int y = kH - 1; y >= 0; --y)
            for (int k = 0; k < 2 + (y / 200) % 2; ++k, ++x)
                if (x >= 0 && x < kW) image.setPixel(x, y, black);
    }
    return image;
}

struct Bench {
    testing_support::FakeUi ui;
    app::Form form{ui};
    QImage lane = laneWithTrajectories();

    Bench() {
        form.ML = 1;
        form.segLength = 1000;
        form.tf = 15.0 * (kW + 4) / 60;  // an hour
        form.xf = 15.0 * (kH + 4) / 1000;
        reset();
    }
    void reset() {
        form.pic[0]->setPicture(lane);
        form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
    }
};

// The same command reading its black and its trajectories by an ink threshold.
constexpr int kThreshold = 160;

void colorTrajectories(benchmark::State& state, surface::InkRule rule) {
    Bench b;
    b.form.pic[0]->setInkRule(rule);
    for (auto _ : state) {
        exporting::mnuColorTrajectories_Click(b.form);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(kW) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_ColorTrajectories(benchmark::State& state) {
    colorTrajectories(state, surface::InkRule());
}
void BM_ColorTrajectoriesThreshold(benchmark::State& state) {
    colorTrajectories(state, surface::InkRule::darkestBelow(kThreshold));
}
BENCHMARK(BM_ColorTrajectories)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColorTrajectoriesThreshold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SweepsAlone(benchmark::State& state) {
    Bench b;
    // The pixels the command traces from are those it leaves black.
    exporting::mnuColorTrajectories_Click(b.form);
    std::vector<std::pair<int, int>> starts;
    const QImage& done = b.form.pic[0]->picture();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((done.pixel(x, y) & 0xffffff) == 0) starts.emplace_back(x, y);
    std::sort(starts.begin(), starts.end());
    std::string none;
    for (auto _ : state) {
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
        for (auto [x, y] : starts) gestures::sweep_speed(b.form, x, y, 0, kW, 0, none, 0);
    }
    state.counters["traces"] = static_cast<double>(starts.size());
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(kW) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepsAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadEveryPixelByRows(benchmark::State& state) {
    Bench b;
    const surface::Surface& s = *b.form.pic[0];
    for (auto _ : state) {
        long black = 0;
        for (long j = 0; j < kH; ++j)
            for (long i = 0; i < kW; ++i) black += s.pixelAt(i, j) == surface::kBlack;
        benchmark::DoNotOptimize(black);
    }
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(kW) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadEveryPixelByRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every pixel read once, column by column, as a plain scan in the command's order reads them.
void BM_ReadEveryPixelByColumns(benchmark::State& state) {
    Bench b;
    const surface::Surface& s = *b.form.pic[0];
    for (auto _ : state) {
        long black = 0;
        for (long i = 0; i < kW; ++i)
            for (long j = 0; j < kH; ++j) black += s.pixelAt(i, j) == surface::kBlack;
        benchmark::DoNotOptimize(black);
    }
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(kW) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadEveryPixelByColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
