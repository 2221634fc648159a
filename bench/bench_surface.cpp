// SPDX-License-Identifier: MIT
// The surface's hot paths on a lane-sized picture: pixel reads (every walk through the
// pixels), and the rubber-box cycle of a drag: draw, repaint the damage, clear.
#include "surface/surface.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kLaneW = 20000;
constexpr int kLaneH = 2000;

surface::Surface& lane() {
    static surface::Surface* s = [] {
        QImage img(kLaneW, kLaneH, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int x = 0; x < kLaneW; x += 7) img.setPixel(x, (x * 13) % kLaneH, qRgb(0, 0, 0));
        auto* surf = new surface::Surface;
        surf->setPicture(img);
        surf->setScaleMode(surface::ScaleMode::Pixels);
        return surf;
    }();
    return *s;
}

// Reads in batches of kBatch, so the loop's own cost does not hide the read's; the counter
// read_time is the time per read. "Row": along a row, the cost of the call itself;
// "Trajectory": a slope of one row per 4 columns, as the trajectory walks read, a new row
// (cache line) every 4 reads; "Scattered": places all over the picture, each read a cache and
// TLB miss.
constexpr int kBatch = 1024;

void perRead(benchmark::State& state) {
    state.counters["read_time"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void pointWalk(benchmark::State& state, double dy) {
    const surface::Surface& s = lane();
    double x0 = 0, y0 = 0;
    for (auto _ : state) {
        double x = x0, y = y0;
        for (int k = 0; k < kBatch; ++k, x += 1, y += dy) benchmark::DoNotOptimize(s.point(x, y));
        x0 = x0 < kLaneW - 2 * kBatch ? x : 0;
        y0 = y0 < kLaneH - 2 * kBatch * dy - 1 ? y : 0;
    }
    perRead(state);
}
void BM_PointReadRow(benchmark::State& state) {
    pointWalk(state, 0);
}
void BM_PointReadTrajectory(benchmark::State& state) {
    pointWalk(state, 0.25);
}
BENCHMARK(BM_PointReadRow);
BENCHMARK(BM_PointReadTrajectory);

void BM_PointReadScattered(benchmark::State& state) {
    const surface::Surface& s = lane();
    std::vector<std::pair<double, double>> places(kBatch);
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = {static_cast<double>((i * 7919) % kLaneW),
                     static_cast<double>((i * 104729) % kLaneH)};
    for (auto _ : state)
        for (const auto& [x, y] : places) benchmark::DoNotOptimize(s.point(x, y));
    perRead(state);
}
BENCHMARK(BM_PointReadScattered);

// What a mouse move of the Square gesture costs: the previous rubber box inverted away, the
// new one inverted in, and the damaged rectangle copied out as the window's paintEvent does.
void BM_RubberBoxRepaint(benchmark::State& state) {
    surface::Surface& s = lane();
    s.setDrawMode(surface::DrawMode::Invert);
    s.takeDamage();
    long i = 0;
    for (auto _ : state) {
        const double x = 10000 + (i & 15), y = 1000 + (i & 7);
        s.box(x, y, x + 49, y + 49);
        const QRect damage = s.takeDamage().bounds();
        QImage target(damage.size(), QImage::Format_RGB32);
        {
            QPainter p(&target);
            p.drawImage(QPoint(0, 0), s.shown(), damage);
        }
        benchmark::DoNotOptimize(target.constBits());
        ++i;
    }
    if (i & 1) s.box(10000 + ((i - 1) & 15), 1000 + ((i - 1) & 7), 0, 0);  // leave no box behind
    s.cls();
    s.setDrawMode(surface::DrawMode::CopyPen);
}
BENCHMARK(BM_RubberBoxRepaint);

// Cls after a 50 x 50 rubber box: restores only the box's rectangle from the base.
void BM_ClsAfterRubberBox(benchmark::State& state) {
    surface::Surface& s = lane();
    s.setDrawMode(surface::DrawMode::Invert);
    for (auto _ : state) {
        s.box(10000, 1000, 10049, 1049);
        s.cls();
    }
    s.setDrawMode(surface::DrawMode::CopyPen);
    s.takeDamage();
}
BENCHMARK(BM_ClsAfterRubberBox);

}  // namespace
