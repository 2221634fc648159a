// SPDX-License-Identifier: MIT
// The trajectory trace as a value: follows one vehicle trajectory of a lane image forward in
// time from a pixel on it, bridging gaps of one or two background pixels, samples its position
// every few steps and gives the mean speed of the stretch. What it passes is painted in a
// colour for the local speed through the caller's paint sink, on the very picture it reads, so
// a later step reads what an earlier one painted; the trace itself decides nothing about
// drawing, logging or the form.
#pragma once

#include <cmath>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "basic/numtext.h"
#include "model/scales.h"
#include "surface/surface.h"

namespace sweep {

// The speed assumed where no column was gained, and the divisor of the colour scale, km/h.
inline constexpr double kReferenceSpeedKmh = 50;
// The most iterations of one sweep; every iteration moves at least one pixel.
inline constexpr int kMaxIterations = 10000;

// speedColor: the paint colour for s = speed / 50 km/h. Above 0.99 green; exactly 0 red;
// otherwise s is first raised to the next tenth of a grid built by repeated double additions
// of 0.1 (so 0.2 becomes 0.30000000000000004, negative values become 0 and 0.9..0.99 stay as
// they are), and the colour is RGB(255 s^11, 255 s, 255 s^0.2), each to the nearest integer,
// halves to even. Never white, so painted pixels stay trajectory. NaN gives black.
surface::Colour speedColor(double s);

// The sampling interval in iterations for one sample every `seconds`: the whole pixel columns
// in that time at tf window units a minute, rounded down, at most kMaxIterations. Fewer than
// one column (a zero, negative or small value, or scales that are no numbers) samples every
// iteration.
int samplingInterval(double seconds, double tf);

// Speed in km/h of a move that climbs rowsUp rows in cols columns; 50 when no column was gained.
inline double sweepSpeedKmh(const measure::Scales& scales, double rowsUp, double cols) {
    constexpr double kMetresPerMinuteToKmh = 1000.0 / 60;
    if (cols == 0) return kReferenceSpeedKmh;
    return (rowsUp / cols) * scales.tf / (kMetresPerMinuteToKmh * scales.xf);
}

// A position the trace passed at a sampling step, in pixels.
struct SweepSample {
    double x, y;
    friend bool operator==(const SweepSample&, const SweepSample&) = default;
};

struct SweepResult {
    std::vector<SweepSample> samples;          // the start first, then every interval-th position
    double lastSpeedKmh = kReferenceSpeedKmh;  // start to end, in single precision
};

namespace detail {

// One neighbour rule: the pixel tested, the background pixels bridged on the way (painted),
// and where the sweep moves when the tested pixel is trajectory. All relative to the position.
struct Step {
    int dx, dy;
    int gaps;
    int gap[2][2];
    int moveDx, moveDy;
};

// In order: right, up-right, up, then gaps of one or two columns one row up, a gap of one
// column level, a gap of one row straight up, and last a step down under a pixel that
// continues down-right (the next iteration then goes right).
inline constexpr Step kSteps[] = {
    {1, 0, 0, {}, 1, 0},
    {1, -1, 0, {}, 1, -1},
    {0, -1, 0, {}, 0, -1},
    {2, -1, 1, {{1, -1}}, 2, -1},
    {3, -1, 2, {{1, -1}, {2, -1}}, 3, -1},
    {2, 0, 1, {{1, 0}}, 2, 0},
    {0, -2, 1, {{0, -1}}, 0, -2},
    {1, 1, 0, {}, 0, 1},
};

}  // namespace detail

// A sample sink that keeps nothing.
inline constexpr auto kNoSamples = [](double, double) {};

// traceTrajectory: traces pic from (x, y) until the column passes xMax, the row passes above
// ymin, kMaxIterations are done or no neighbour is trajectory (read by the picture's ink rule,
// inside the picture only). Positions may be fractional; each pixel test and paint takes the
// pixel nearest to it (the surface's rule) and the trace moves by whole pixels from the start.
// Every interval-th iteration (the first included) hands the position to sample(x, y) and
// sets the paint colour from the speed since the previous sample (green before the first
// move). paint(x, y, colour) is called for each gap pixel bridged and each pixel moved to, in
// that order, even when a pixel repeats; the start pixel is not painted. Returns the mean
// speed from the start to the end, in single precision. interval must be at least 1.
namespace detail {

// The walk of traceTrajectory in coordinates of type T. inkInside(x, y) tests the pixel a
// position denotes; positions are handed to paint and sample as doubles.
template <class T, class InkInside, class Paint, class Sample>
double walk(T x, T y, double xMax, double ymin, int interval, const measure::Scales& scales,
            InkInside&& inkInside, Paint&& paint, Sample&& sample) {
    T cx = x, cy = y;
    T px = x, py = y;
    surface::Colour colour = surface::kGreen;
    // k counts the iterations, nextSample the next multiple of interval.
    for (int k = 0, nextSample = 0; k < kMaxIterations && cx <= xMax && cy >= ymin; ++k) {
        if (k == nextSample) {
            nextSample += interval;
            sample(static_cast<double>(cx), static_cast<double>(cy));
            const double v = cx != px ? sweepSpeedKmh(scales, static_cast<double>(py - cy),
                                                      static_cast<double>(cx - px))
                                      : kReferenceSpeedKmh;
            px = cx;
            py = cy;
            colour = speedColor(v / kReferenceSpeedKmh);
        }
        const Step* found = nullptr;
        for (const Step& s : kSteps) {
            if (inkInside(cx + s.dx, cy + s.dy)) {
                found = &s;
                break;
            }
        }
        if (!found) break;
        for (int g = 0; g < found->gaps; ++g)
            paint(static_cast<double>(cx + found->gap[g][0]),
                  static_cast<double>(cy + found->gap[g][1]), colour);
        cx += found->moveDx;
        cy += found->moveDy;
        paint(static_cast<double>(cx), static_cast<double>(cy), colour);
    }
    return basic::toSingle(
        cx != x ? sweepSpeedKmh(scales, static_cast<double>(y - cy), static_cast<double>(cx - x))
                : kReferenceSpeedKmh);
}

// Whether v is a whole number of pixels that whole-pixel moves keep exact in a long and in a
// double.
inline bool wholePixel(double v) {
    return v == std::floor(v) && std::fabs(v) < 1e15;
}

}  // namespace detail

template <class Paint, class Sample>
double traceTrajectory(const surface::Surface& pic, double x, double y, double xMax, double ymin,
                       int interval, const measure::Scales& scales, Paint&& paint,
                       Sample&& sample) {
    // From a whole pixel in pixel coordinates every position is a whole pixel, the pixel it
    // denotes: the walk then tests pixels by index, with the same positions and results.
    if (pic.scaleMode() == surface::ScaleMode::Pixels && detail::wholePixel(x) &&
        detail::wholePixel(y))
        return detail::walk(
            static_cast<long>(x), static_cast<long>(y), xMax, ymin, interval, scales,
            [&pic](long col, long row) { return pic.inkInsidePixel(col, row); }, paint, sample);
    return detail::walk(
        x, y, xMax, ymin, interval, scales,
        [&pic](double px, double py) { return pic.inkInsideAt(px, py); }, paint, sample);
}

// The same trace keeping its samples.
template <class Paint>
SweepResult traceTrajectory(const surface::Surface& pic, double x, double y, double xMax,
                            double ymin, int interval, const measure::Scales& scales,
                            Paint&& paint) {
    SweepResult r;
    r.lastSpeedKmh =
        traceTrajectory(pic, x, y, xMax, ymin, interval, scales, paint, [&r](double sx, double sy) {
            r.samples.push_back({sx, sy});
        });
    return r;
}

// The three forms a trace's samples are written in, one sample at a time and as a whole.
// Point list: "col,row " per sample.
void appendPoint(std::string& text, SweepSample s);
std::string pointListText(std::span<const SweepSample> samples);
// Bracketed pairs: ", {t,d}" per sample, t in seconds and d in metres, each to 2 decimals
// (halves to even).
void appendBracketedPair(std::string& text, SweepSample s, const measure::Scales& scales);
std::string bracketedPairs(std::span<const SweepSample> samples, const measure::Scales& scales);
// File lines: one print-zone line "t d" per sample, t and d as for the bracketed pairs.
void writeFileLine(std::ostream& out, SweepSample s, const measure::Scales& scales);
void writeFileLines(std::ostream& out, std::span<const SweepSample> samples,
                    const measure::Scales& scales);

}  // namespace sweep
