// SPDX-License-Identifier: MIT
// Measurement hot paths: one Edie measurement of a 400 x 200 square over dense trajectories
// (through the form, and the value function alone), and one pointer move of a Square drag over a
// 20000 x 2000 lane image with the repaint of the damaged rectangles, as the window does it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/modes.h"
#include "dense_lane.h"
#include "events/events.h"
#include "gestures/edie.h"
#include "measure/bounds.h"
#include "measure/edie_result.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

using bench_support::denseLane;

struct Bench {
    testing_support::FakeUi ui;
    app::Form form{ui};
    testing_support::TempDir dir;

    explicit Bench(const QImage& lane) { bench_support::measureSquaresOn(form, lane, dir.path()); }
};

void edieSquare(benchmark::State& state, surface::InkRule rule) {
    Bench b(denseLane(1200, 600, 6));
    b.form.pic[0]->setInkRule(rule);
    auto& f = b.form;
    f.X1[0] = 400, f.Y1[0] = 200, f.X2[0] = 400, f.Y2[0] = 400;
    f.X3[0] = 800, f.Y3[0] = 400, f.X4[0] = 800, f.Y4[0] = 200;
    for (auto _ : state) {
        int index = 0;
        gestures::EDIE(f, index, 1);
        b.form.pic[0]->takeDamage();
    }
}
void BM_EdieSquare400x200(benchmark::State& state) {
    edieSquare(state, surface::InkRule());
}
// Read by an ink threshold.
void BM_EdieSquare400x200Threshold(benchmark::State& state) {
    edieSquare(state, surface::InkRule::darkestBelow(160));
}
BENCHMARK(BM_EdieSquare400x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdieSquare400x200Threshold)->Unit(benchmark::kMicrosecond);

// The same square on a bare surface, in pixels, with its scales.
struct BareRegion {
    surface::Surface pic;
    const measure::Quad square{{400, 400, 800, 800}, {200, 400, 400, 200}};
    const measure::Scales scales{500, 1200 / 15.0, 600 / 500.0};
    BareRegion() {
        pic.setPicture(denseLane(1200, 600, 6));
        pic.setScaleMode(surface::ScaleMode::Pixels);
    }
};

// The count and the results of the same square on a bare surface: no drawing, no log.
void BM_MeasureRegion400x200(benchmark::State& state) {
    const BareRegion b;
    for (auto _ : state) {
        const measure::EdieResult r = measure::measureRegion(b.pic, b.square, b.scales, {});
        benchmark::DoNotOptimize(r.q);
    }
}
BENCHMARK(BM_MeasureRegion400x200)->Unit(benchmark::kMicrosecond);

// The same with its bounds: they should add no more than a fifth to it.
void BM_MeasureRegionWithBounds400x200(benchmark::State& state) {
    const BareRegion b;
    for (auto _ : state) {
        const measure::EdieResult r = measure::measureRegion(b.pic, b.square, b.scales, {});
        const measure::EdieBounds bounds = measure::edieBounds(r, b.scales);
        benchmark::DoNotOptimize(bounds.k);
    }
}
BENCHMARK(BM_MeasureRegionWithBounds400x200)->Unit(benchmark::kMicrosecond);

void BM_SquareDragMove(benchmark::State& state) {
    Bench b(denseLane(20000, 2000, 25));
    QImage screen(1600, 1000, QImage::Format_RGB32);  // what the window paints into
    const app::PicRef ref{false, 0};
    app::mouseDown(b.form, ref, app::MouseButton::Left, 0, 1000, 500);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        app::mouseMove(b.form, ref, app::MouseButton::Left, 0, flip ? 1400 : 1401,
                       flip ? 700 : 701);
        surface::Surface& s = *b.form.pic[0];
        QPainter painter(&screen);
        const surface::Damage changed = s.takeDamage();
        for (const QRect& damage : changed.rects())
            painter.drawImage(damage.topLeft() - QPoint(600, 200), s.shown(), damage);
    }
}
BENCHMARK(BM_SquareDragMove)->Unit(benchmark::kMicrosecond);

// One whole Square gesture on a 20000 x 2000 lane image: the press, a drag of 1 or 8 pointer
// moves to the far corner, each drawing and erasing the rubber box, and the release that
// measures the square, logs it, draws its outline and its point on the q-k diagram; the next
// press clears that outline. The arguments are the square's width (its height is 3/10 of it)
// and the moves. Its cost should grow with the perimeter, not the area.
void BM_SquareGesture(benchmark::State& state) {
    static Bench b(denseLane(20000, 2000, 25));
    const app::PicRef ref{false, 0};
    const double w = static_cast<double>(state.range(0)), h = 0.3 * w;
    const int moves = static_cast<int>(state.range(1));
    const double x0 = 2000, y0 = 1800;
    for (auto _ : state) {
        app::mouseDown(b.form, ref, app::MouseButton::Left, 0, x0, y0);
        for (int k = 1; k <= moves; ++k)
            app::mouseMove(b.form, ref, app::MouseButton::Left, 0, x0 + w * k / moves,
                           y0 - h * k / moves);
        app::mouseUp(b.form, ref, app::MouseButton::Left, 0, x0 + w, y0 - h);
        b.form.pic[0]->takeDamage();
    }
    if (b.form.measureCount == 0) state.SkipWithError("no square was measured");
}
BENCHMARK(BM_SquareGesture)
    ->Unit(benchmark::kMicrosecond)
    ->ArgNames({"width", "moves"})
    ->ArgsProduct({{100, 625, 1250, 2500, 5000}, {1, 8}});

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
