// SPDX-License-Identifier: MIT
// Opening a set of N lane images of 5000 x 2000 (24-bit BMP files, as lane images are kept)
// through File > Open of Open_all.txt, beside its floor: Qt's own QImageReader decoding the
// same files, each into a picture that is kept (as the open keeps them). "ns_per_px" is the
// time per pixel opened. The files are written once into $TMPDIR/kymolane-bench-open.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "app/form.h"
#include "app/image_set.h"
#include "support/fake_ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 5000;
constexpr int kH = 2000;
constexpr int kMaxLanes = 20;

fs::path laneFile(const fs::path& dir, int i) {
    return dir / ("lane" + std::to_string(i + 1) + ".bmp");
}

// A lane image crossed by a rising trajectory every 40 columns.
QImage lane(int seed) {
    QImage image(kW, kH, QImage::Format_RGB888);
    image.fill(Qt::white);
    for (int x0 = -kH + seed; x0 < kW; x0 += 40)
        for (int y = 0; y < kH; ++y)
            if (const int x = x0 + (kH - 1 - y) / 2; x >= 0 && x < kW)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The folder of the N-lane set: its images and its Open_all.txt.
fs::path laneSet(int n) {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path root = fs::path(tmp ? tmp : "/tmp") / "kymolane-bench-open";
    fs::create_directories(root);
    for (int i = 0; i < kMaxLanes; ++i)
        if (!fs::exists(laneFile(root, i))) {
            QImageWriter writer(QString::fromStdString(laneFile(root, i).string()), "bmp");
            writer.write(lane(i));
        }
    const fs::path dir = root / ("set" + std::to_string(n));
    fs::create_directories(dir);
    std::ofstream list(dir / "Open_all.txt");
    list << n << '\n';
    for (int i = 0; i < n; ++i) list << laneFile(root, i).string() << '\n';
    list << "500\n10\n";
    return dir;
}

void perPixel(benchmark::State& state, int n) {
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(n) * kW * kH,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_QImageReaderDecode(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path dir = laneSet(n);
    QImageReader::setAllocationLimit(4096);
    std::vector<QImage> kept;
    for (auto _ : state) {
        state.PauseTiming();
        kept.clear();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            QImageReader reader(QString::fromStdString(laneFile(dir.parent_path(), i).string()));
            kept.push_back(reader.read());
        }
    }
    if (kept.size() != static_cast<std::size_t>(n) || kept.back().width() != kW)
        state.SkipWithError("a lane image was not decoded");
    perPixel(state, n);
}

void BM_OpenLaneImages(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path dir = laneSet(n);
    testing_support::FakeUi ui;
    std::unique_ptr<app::Form> form;
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        form = std::make_unique<app::Form>(ui);
        form->currentDir = dir;
        state.ResumeTiming();
        app::openChosenFile(*form, dir / "Open_all.txt");
    }
    if (form->ML != n || form->pic[n - 1]->clientWidth() != kW)
        state.SkipWithError("the set was not opened");
    perPixel(state, n);
}

BENCHMARK(BM_QImageReaderDecode)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLaneImages)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Large blocks always from the system and back to it when freed, as in a process that
    // opens its set once: glibc would otherwise keep freed pictures for the next iteration
    // of whichever case frees with free() (QImage's own pictures), not of the others.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
