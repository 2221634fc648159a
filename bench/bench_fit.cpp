// SPDX-License-Identifier: MIT
// The fundamental diagram's fit on noisy points of a triangle: one least-squares fit (the
// floor) and the fit with its 1000 bootstrap refits, which Options > Fit Fundamental Diagram
// runs and the window waits for; 100 to 3000 points. The counts of one line across a lane.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <random>

#include "counts/cumulative_counts.h"
#include "fit/triangle_fit.h"

namespace {

std::vector<fit::QkPoint> noisyTriangle(int n) {
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0, 50);
    std::uniform_real_distribution<double> density(0, 120);
    std::vector<fit::QkPoint> pts;
    for (int i = 0; i < n; ++i) {
        const double k = density(gen);
        pts.push_back({k, std::min(90 * k, -19.76 * (k - 121.4)) + noise(gen)});
    }
    return pts;
}

void BM_FitTriangle(benchmark::State& state) {
    const auto pts = noisyTriangle(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fit::fitTriangle(pts));
}
BENCHMARK(BM_FitTriangle)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_FitTriangleWithIntervals(benchmark::State& state) {
    const auto pts = noisyTriangle(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fit::fitTriangleWithIntervals(pts));
}
BENCHMARK(BM_FitTriangleWithIntervals)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

// A 2400 x 600 lane with a trajectory every 10 columns, counted along one row.
void BM_CountLine(benchmark::State& state) {
    QImage image(2400, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int c = 0; c < 3000; c += 10)
        for (int x = 0; x < 2400; ++x)
            if (c - x >= 0 && c - x < 600) image.setPixel(x, c - x, qRgb(0, 0, 0));
    surface::Surface pic;
    pic.setScaleMode(surface::ScaleMode::Pixels);
    pic.setPicture(image);
    const measure::Scales scales{500, 15.0 * 2404 / 10, 15.0 * 604 / 500};
    for (auto _ : state) benchmark::DoNotOptimize(counts::countLine(pic, scales, 250, {}));
}
BENCHMARK(BM_CountLine)->Unit(benchmark::kMicrosecond);

}  // namespace
