// SPDX-License-Identifier: MIT
// One pointer move of a Square drag in the real main window on a display (run it under
// xvfb-run): the move reaches the form through the lane image's widget, the window syncs,
// repaints what changed and flushes it to the display, and a round trip to the display server
// makes sure it got there (BM_WindowSquareDragMove: a move's latency; BM_WindowSquareDragMoves:
// moves back to back, their rate). The rubber boxes are 1800 x 900 and 15000 x 1700 pixels on a
// 20000 x 2000 lane image; each move alternates the far corner by one pixel. The floors are the
// round trip alone, with nothing to repaint, and the repaint of one pixel with its round trip;
// a repaint of the whole view and a move with no gesture (hover) are shown beside.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "app/modes.h"
#include "dense_lane.h"
#include "events/events.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"
#include "window/main_window.h"
#include "window/picture_widget.h"

namespace {

using bench_support::denseLane;

struct Session {
    testing_support::FakeUi ui;
    app::Form form{ui};
    testing_support::TempDir dir;
    app::window::MainWindow window{form};

    Session() {
        bench_support::measureSquaresOn(form, denseLane(20000, 2000, 25), dir.path());
        form.pic[0]->setVisible(true);
        window.resize(1900, 1150);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        window.sync();
        settle();
    }
    QWidget* lane() { return window.laneWidget(0); }

    // Everything posted (the repaint among it) is done and the display server has it.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        roundTrip();
    }
    static void roundTrip() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return;
        xcb_connection_t* c = x11->connection();
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
};

// Made at the first benchmark, gone before the application.
std::unique_ptr<Session> g_session;
Session& session() {
    if (!g_session) g_session = std::make_unique<Session>();
    return *g_session;
}

void send(QWidget* w, QEvent::Type type, QPoint pixel, Qt::MouseButton button,
          Qt::MouseButtons held) {
    const QPointF local(pixel + QPoint(2, 2));  // inside the 2-pixel frame
    QMouseEvent event(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// With `waitForDisplay`, each move ends when the display server has done what it was sent
// (the latency of a move); without, moves follow each other as fast as the window takes them,
// the server working alongside (their rate), and the last is waited for.
void oneMove(benchmark::State& state, QPoint from, QPoint to, bool drag,
             bool waitForDisplay = true) {
    Session& s = session();
    QWidget* lane = s.lane();
    if (drag) send(lane, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Session::settle();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        send(lane, QEvent::MouseMove, to + (flip ? QPoint(1, 1) : QPoint()), Qt::NoButton,
             drag ? Qt::LeftButton : Qt::NoButton);
        // What the move posted, as the event loop would deliver it: the repaint among it,
        // flushed to the display.
        QCoreApplication::sendPostedEvents();
        if (waitForDisplay) Session::roundTrip();
    }
    Session::roundTrip();
    if (drag) {
        // Let go outside any measurement: a release on the press point measures nothing.
        send(lane, QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
        send(lane, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
        Session::settle();
    }
}

void BM_WindowSquareDragMove(benchmark::State& state) {
    const QPoint from(100, 100);
    const QPoint to =
        from + QPoint(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    oneMove(state, from, to, true);
}
BENCHMARK(BM_WindowSquareDragMove)
    ->Unit(benchmark::kMicrosecond)
    ->ArgNames({"w", "h"})
    ->Args({1800, 900})
    ->Args({15000, 1700});

void BM_WindowSquareDragMoves(benchmark::State& state) {
    const QPoint from(100, 100);
    const QPoint to =
        from + QPoint(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    oneMove(state, from, to, true, false);
}
BENCHMARK(BM_WindowSquareDragMoves)
    ->Unit(benchmark::kMicrosecond)
    ->ArgNames({"w", "h"})
    ->Args({1800, 900})
    ->Args({15000, 1700});

// Each iteration marks part of the lane image's widget for repaint (`mark(widget, flip)`, none
// for nothing), paints what is posted, flushes it and waits for the display server.
void repaints(benchmark::State& state, const std::function<void(QWidget*, bool)>& mark) {
    QWidget* lane = session().lane();
    Session::settle();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (mark) mark(lane, flip);
        QCoreApplication::sendPostedEvents();
        Session::roundTrip();
    }
}

// The floor under everything: the repaint and flush of nothing, and the round trip.
void BM_WindowRoundTripFloor(benchmark::State& state) {
    repaints(state, nullptr);
}
BENCHMARK(BM_WindowRoundTripFloor)->Unit(benchmark::kMicrosecond);

// The floor of a repaint: one pixel of the lane image's widget, as a move's repaint is, with
// no model work before it. What Qt and the display server cost for any repaint at all; a move
// costs this plus its own work.
void BM_WindowRepaintFloor(benchmark::State& state) {
    repaints(state,
             [](QWidget* lane, bool flip) { lane->update(QRect(flip ? 10 : 11, 10, 1, 1)); });
}
BENCHMARK(BM_WindowRepaintFloor)->Unit(benchmark::kMicrosecond);

// For comparison: the whole visible lane image (as a scroll or a new picture repaints it).
void BM_WindowWholeRepaint(benchmark::State& state) {
    repaints(state, [](QWidget* lane, bool) { lane->update(); });
}
BENCHMARK(BM_WindowWholeRepaint)->Unit(benchmark::kMicrosecond);

// For comparison: a move with no gesture under way, which rewrites the pointer readouts.
void BM_WindowHoverMove(benchmark::State& state) {
    oneMove(state, QPoint(100, 100), QPoint(1900, 1000), false);
}
BENCHMARK(BM_WindowHoverMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        std::fprintf(stderr, "bench_window needs an X display (run it under xvfb-run)\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_session.reset();
    return 0;
}
