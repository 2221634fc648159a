// SPDX-License-Identifier: MIT
// Color Trajectories over a lane image 2000 rows high with a trajectory entering every 20
// columns (20000 columns wide unless an argument says), beside what it is
// made of: the sweeps alone (each trajectory traced from the pixel the command traces it from)
// and one read of every pixel, column by column as the command's scan meets them and row by
// row as memory holds them. "ns_per_px" is a time per pixel of the image; the argument of the
// command and its floor is the image's width. Times are wall-clock: a copy of a lane-sized
// layer shares its work among threads.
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
QImage laneWithTrajectories(int w) {
    QImage image(w, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int v = 0; v < kTrajectories; ++v) {
        int x = v * 20 - 5000;
        for (int y = kH - 1; y >= 0; --y)
            for (int k = 0; k < 2 + (y / 200) % 2; ++k, ++x)
                if (x >= 0 && x < w) image.setPixel(x, y, black);
    }
    return image;
}

struct Bench {
    testing_support::FakeUi ui;
    app::Form form{ui};
    int w;
    QImage lane = laneWithTrajectories(w);

    explicit Bench(int width = kW) : w(width) {
        form.ML = 1;
        form.segLength = 1000;
        form.tf = 15.0 * (w + 4) / 60;  // an hour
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

// `drawnOn`: the lane's kept drawing layer already holds a copy of its own (as after any
// figure drawn since the picture was opened); otherwise the command's first paint makes it.
void colorTrajectories(benchmark::State& state, surface::InkRule rule, bool drawnOn = false) {
    Bench b(static_cast<int>(state.range(0)));
    b.form.pic[0]->setInkRule(rule);
    const auto drawOn = [&b] {
        b.form.pic[0]->pset(0, 0, surface::kWhite);
        b.form.pic[0]->cls();
    };
    if (drawnOn) drawOn();
    for (auto _ : state) {
        exporting::mnuColorTrajectories_Click(b.form);
        state.PauseTiming();
        b.reset();
        if (drawnOn) drawOn();
        state.ResumeTiming();
    }
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(b.w) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_ColorTrajectories(benchmark::State& state) {
    colorTrajectories(state, surface::InkRule());
}
void BM_ColorTrajectoriesThreshold(benchmark::State& state) {
    colorTrajectories(state, surface::InkRule::darkestBelow(kThreshold));
}
void BM_ColorTrajectoriesDrawnOn(benchmark::State& state) {
    colorTrajectories(state, surface::InkRule(), true);
}
// Widths 5000, 10000 and 20000, each timed over five runs of the whole command.
void colorTrajectoryWidths(benchmark::internal::Benchmark* b) {
    b->Arg(5000)
        ->Arg(10000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseRealTime();
}
BENCHMARK(BM_ColorTrajectories)->Apply(colorTrajectoryWidths);
BENCHMARK(BM_ColorTrajectoriesDrawnOn)->Apply(colorTrajectoryWidths);
BENCHMARK(BM_ColorTrajectoriesThreshold)->Apply(colorTrajectoryWidths);

// The floor of Color Trajectories: the same strips, scan, walk and colours on the plain pixel
// pointers of a copy of the lane, with whole-pixel coordinates, nothing but the pixels written.
// Its result must be the command's, pixel for pixel.
struct PlainLane {
    QRgb* bits;
    long stride;  // in pixels
    long w, h;
    QRgb& at(long x, long y) const { return bits[y * stride + x]; }
    bool inkInside(long x, long y) const {
        return x >= 0 && y >= 0 && x < w && y < h && surface::InkRule().isInk(at(x, y));
    }
};

bool plainBlack(QRgb p) {
    return (p & 0xffffffu) == 0;
}

// The trace of sweep::traceTrajectory on plain pointers; tells whether a sample went down.
bool plainTrace(const PlainLane& lane, long x, long y, long xMax, int interval,
                const measure::Scales& scales) {
    long cx = x, cy = y, px = x, py = y;
    bool down = false;
    QRgb colour = surface::toRgb(surface::kGreen);
    for (int k = 0, next = 0; k < sweep::kMaxIterations && cx <= xMax && cy >= 0; ++k) {
        if (k == next) {
            next += interval;
            if (k > 0 && cy > py) down = true;
            const double v = cx != px ? sweep::sweepSpeedKmh(scales, static_cast<double>(py - cy),
                                                             static_cast<double>(cx - px))
                                      : sweep::kReferenceSpeedKmh;
            px = cx;
            py = cy;
            colour = surface::toRgb(sweep::speedColor(v / sweep::kReferenceSpeedKmh));
        }
        const sweep::detail::Step* found = nullptr;
        for (const sweep::detail::Step& s : sweep::detail::kSteps)
            if (lane.inkInside(cx + s.dx, cy + s.dy)) {
                found = &s;
                break;
            }
        if (!found) break;
        for (int g = 0; g < found->gaps; ++g) {
            const long gx = cx + found->gap[g][0], gy = cy + found->gap[g][1];
            if (gx >= 0 && gy >= 0 && gx < lane.w && gy < lane.h) lane.at(gx, gy) = colour;
        }
        cx += found->moveDx;
        cy += found->moveDy;
        if (cx >= 0 && cy >= 0 && cx < lane.w && cy < lane.h) lane.at(cx, cy) = colour;
    }
    return down;
}

void plainFindBlack(const PlainLane& lane, long c0, long from, long to,
                    std::vector<std::vector<int>>& black) {
    for (long c = from; c < to; ++c) black[c - c0].clear();
    for (long j = 0; j < lane.h; ++j) {
        const QRgb* line = lane.bits + j * lane.stride;
        for (long c = from; c < to; ++c)
            if (plainBlack(line[c])) black[c - c0].push_back(static_cast<int>(j));
    }
}

// The command on plain pointers, for a box of corners 1 and 2 outside the picture (the
// bench's) and scales that give speeds, whose colours are never black.
void plainColorTrajectories(QImage& image, const measure::Scales& scales, int interval) {
    constexpr long kStrip = 512;
    const PlainLane lane{reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4,
                         image.width(), image.height()};
    std::vector<std::vector<int>> black(kStrip);
    for (long c0 = 0; c0 < lane.w; c0 += kStrip) {
        const long c1 = std::min(lane.w, c0 + kStrip);
        plainFindBlack(lane, c0, c0, c1, black);
        for (long i = c0; i < c1; ++i) {
            bool stale = false;
            for (const int j : black[i - c0]) {
                if (!plainBlack(lane.at(i, j))) continue;
                stale = plainTrace(lane, i, j, lane.w, interval, scales) || stale;
            }
            if (stale && i + 1 < c1) plainFindBlack(lane, c0, i + 1, c1, black);
        }
    }
}

void BM_ColorTrajectoriesFloor(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    const int interval = gestures::samplingInterval(b.form);
    QImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = b.lane.copy();
        state.ResumeTiming();
        plainColorTrajectories(image, b.form, interval);
    }
    exporting::mnuColorTrajectories_Click(b.form);
    if (b.form.pic[0]->picture() != image)
        state.SkipWithError("the floor's picture is not the command's");
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(b.w) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorTrajectoriesFloor)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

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
BENCHMARK(BM_SweepsAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
BENCHMARK(BM_ReadEveryPixelByRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
BENCHMARK(BM_ReadEveryPixelByColumns)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
