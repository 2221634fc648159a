// SPDX-License-Identifier: MIT
// The trajectory trace as a value: follows one vehicle trajectory of a lane image forward in
// time from a pixel on it, bridging gaps of one or two background pixels, samples its position
// every few steps and gives the mean speed of the stretch. What it passes is painted in a
// colour for the local speed through the caller's paint sink, on the very picture it reads, so
// a later step reads what an earlier one painted; the trace itself decides nothing about
// drawing, logging or the form.
#pragma once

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
template <class Paint, class Sample>
double traceTrajectory(const surface::Surface& pic, double x, double y, double xMax, double ymin,
                       int interval, const measure::Scales& scales, Paint&& paint,
                       Sample&& sample) {
    double cx = x, cy = y;
    double px = x, py = y;
    surface::Colour colour = surface::kGreen;
    for (int k = 0; k < kMaxIterations && cx <= xMax && cy >= ymin; ++k) {
        if (k % interval == 0) {
            sample(cx, cy);
            const double v =
                cx != px ? sweepSpeedKmh(scales, py - cy, cx - px) : kReferenceSpeedKmh;
            px = cx;
            py = cy;
            colour = speedColor(v / kReferenceSpeedKmh);
        }
        const detail::Step* found = nullptr;
        for (const detail::Step& s : detail::kSteps) {
            if (pic.inkInsideAt(cx + s.dx, cy + s.dy)) {
                found = &s;
                break;
            }
        }
        if (!found) break;
        for (int g = 0; g < found->gaps; ++g)
            paint(cx + found->gap[g][0], cy + found->gap[g][1], colour);
        cx += found->moveDx;
        cy += found->moveDy;
        paint(cx, cy, colour);
    }
    return basic::toSingle(cx != x ? sweepSpeedKmh(scales, y - cy, cx - x) : kReferenceSpeedKmh);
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
