// SPDX-License-Identifier: MIT
// Every trajectory of a 20000 x 2000 lane image with 1000 trajectories taken out as vectors,
// beside its floor: one read of every pixel through the ink rule, row by row as memory holds
// them. The extraction should take at most 3 times the floor ("x_floor" says how many) and
// hold at most the image's bytes again ("extra_MiB" beside "image_MiB": how far the process's
// peak resident memory rose above what it held before, over the first run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include <QImage>

#include "extract/extraction.h"

namespace {

constexpr int kW = 20000;
constexpr int kH = 2000;
constexpr int kTrajectories = 1000;

// Vehicles entering at the bottom every 20 columns (the first ones already on the road at the
// start), each climbing as a staircase of 4-connected pixels: 2 or 3 columns a row, slower and
// faster by stretches of 200 rows, the same for all so that, as in one lane, none overtakes.
// The scene of the Color Trajectories benchmark, moved 10 columns so that all are on it.
QImage laneWithTrajectories() {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int v = 0; v < kTrajectories; ++v) {
        int x = v * 20 - 4990;
        for (int y = kH - 1; y >= 0; --y)
            for (int k = 0; k < 2 + (y / 200) % 2; ++k, ++x)
                if (x >= 0 && x < kW) image.setPixel(x, y, black);
    }
    return image;
}

const surface::Surface& lane() {
    static const surface::Surface s = [] {
        surface::Surface pic;
        pic.setPicture(laneWithTrajectories());
        return pic;
    }();
    return s;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB; -1 when it cannot be read.
double statusMiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return -1;
}

// The process's peak resident memory starts again from what it holds now (Linux).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long readEveryPixel(const surface::Surface& s) {
    long ink = 0;
    for (long r = 0; r < kH; ++r)
        for (long c = 0; c < kW; ++c) ink += s.inkAtPixel(c, r);
    return ink;
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_ReadEveryPixelThroughTheInkRule(benchmark::State& state) {
    const surface::Surface& s = lane();
    for (auto _ : state) benchmark::DoNotOptimize(readEveryPixel(s));
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(kW) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadEveryPixelThroughTheInkRule)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExtractPaths(benchmark::State& state) {
    const surface::Surface& s = lane();
    using Clock = std::chrono::steady_clock;
    double floorS = 1e9, bestS = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(readEveryPixel(s));
        floorS = std::min(floorS, seconds(Clock::now() - t0));
    }
    resetPeak();
    const double before = statusMiB("VmRSS");
    std::size_t paths = 0;
    double extra = -1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::vector<extract::Path> found = extract::extractPaths(s);
        bestS = std::min(bestS, seconds(Clock::now() - t0));
        paths = found.size();
        if (extra < 0) extra = statusMiB("VmHWM") - before;
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["x_floor"] = bestS / floorS;
    // Every vehicle is one path.
    if (paths != static_cast<std::size_t>(kTrajectories))
        state.SkipWithError(("not one path a trajectory: " + std::to_string(paths)).c_str());
    state.counters["paths"] = static_cast<double>(paths);
    state.counters["extra_MiB"] = extra;
    state.counters["image_MiB"] =
        static_cast<double>(s.trajectoryImage().sizeInBytes()) / 1048576.0;
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(kW) * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExtractPaths)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
