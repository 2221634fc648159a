// SPDX-License-Identifier: MIT
// The wave speed estimated over a 20000 x 2000 lane image of stop-and-go traffic, beside its
// floor: one read of every pixel of the same picture by the same ink rule. The estimate should
// take no more than twice the floor.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QImage>

#include "wave/wave_estimate.h"

namespace {

void line(QImage& image, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < image.width() && y0 < image.height())
            image.setPixel(x0, y0, qRgb(0, 0, 0));
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// A queue every 1000 columns: 200 vehicles 10 rows apart, each standing from 3 columns after
// the one before until 6 columns after it, coming and going at 7.5 rows a column.
const surface::Surface& stopAndGo() {
    static const surface::Surface pic = [] {
        QImage image(20000, 2000, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int q = 0; q < 20; ++q)
            for (int n = 0; n < 200; ++n) {
                const int row = 10 * n + 5, stop = 1000 * q + 3 * n, off = 1000 * q + 200 + 6 * n;
                line(image, stop - (2010 - row) * 2 / 15, 2010, stop, row);
                line(image, stop, row, off, row);
                line(image, off, row, off + (row + 10) * 2 / 15, -10);
            }
        surface::Surface s;
        s.setPicture(image);
        s.setScaleMode(surface::ScaleMode::Pixels);
        return s;
    }();
    return pic;
}

void BM_ReadEveryPixel20000x2000(benchmark::State& state) {
    const surface::Surface& pic = stopAndGo();
    for (auto _ : state) {
        long ink = 0;
        for (long y = 0; y < pic.clientHeight(); ++y)
            for (long x = 0; x < pic.clientWidth(); ++x) ink += pic.inkAtPixel(x, y);
        benchmark::DoNotOptimize(ink);
    }
}
BENCHMARK(BM_ReadEveryPixel20000x2000)->Unit(benchmark::kMillisecond);

void BM_EstimateWave20000x2000(benchmark::State& state) {
    const surface::Surface& pic = stopAndGo();
    const measure::Scales scales{500, 15 * 20004 / 10.0, 15 * 2004 / 500.0};
    for (auto _ : state) {
        const auto e = wave::estimateWave(pic, std::nullopt, scales);
        if (!e.hasValue()) state.SkipWithError("no wave");
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EstimateWave20000x2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
