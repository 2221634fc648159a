// SPDX-License-Identifier: MIT
#include "measure/bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace measure {

namespace {

// The cell of a run's true crossing: columns and rows, from the run's probe positions.
struct Cell {
    double colLow, colHigh, rowLow, rowHigh;
};
// The pixel index a coordinate denotes, halves to even (as the surface reads it): adding
// 1.5 * 2^52 rounds in the FPU's default mode, without a library call per run.
double pixel(double v) {
    constexpr double kShift = 6755399441055744.0;
    return (v + kShift) - kShift;
}
Cell cellOf(const RunSpan& r) {
    if (r.dx == 0) {
        // A vertical side at column X reads pixel column c = X + f away from X (|f| <= ½), a
        // fraction that is the same for every crossing of the side. The run's ink spans the
        // rows its trajectory takes from time c - ½ (its bottom row, later rows being higher
        // up the road) to c + ½ (its top row): its first probe met it at the probe's second
        // row unless it was there from the walk's start, and its last probe was on it. At
        // time X it lay (½ - f) of the way up from the bottom, within ½ row for where its
        // pixels lie, ½ row for how far a drawn line's pixel is from the line and ½ row for
        // where the line's points were rounded to.
        // With its top row t one of the first probe's two and its bottom row b the last's:
        // b + ½ - (b - t + 1)(½ - f), which grows with t and b, so it lies between its values
        // for the upper pair and for the lower one, a row apart.
        const double f = pixel(r.lastCol) - r.lastCol;
        const double top = pixel(r.firstRow), bottom = pixel(r.lastRow);
        const double low = bottom + 0.5 - (bottom - top + 1) * (0.5 - f);
        return {r.at.col, r.at.col, low - kVerticalCellMarginRows,
                low + 1 + kVerticalCellMarginRows};
    }
    const double before = kCellMarginSteps;
    const double after = kCellMarginSteps + r.dy;  // the probe's second row
    return {r.firstCol - before * r.dx, r.lastCol + after * r.dx, r.firstRow - before * r.dy,
            r.lastRow + after * r.dy};
}

// The bounds of a/b for a in `a` and b in `b` when b keeps off 0.
std::optional<Interval> quotient(const Interval& a, const Interval& b) {
    if (!(b.low > 0 || b.high < 0)) return std::nullopt;
    const double c[] = {a.low / b.low, a.low / b.high, a.high / b.low, a.high / b.high};
    return Interval{*std::min_element(std::begin(c), std::end(c)),
                    *std::max_element(std::begin(c), std::end(c))};
}

Interval scaled(const Interval& i, double f) {
    return f >= 0 ? Interval{i.low * f, i.high * f} : Interval{i.high * f, i.low * f};
}

}  // namespace

bool entrySide(int side) {
    return side == 1 || side == 2;
}

void TotalErrors::addPossible(const RunSpan& r) {
    // Its contribution to T (columns) and D (rows), which the truth may lack.
    const double t = entrySide(r.side) ? -r.at.col : r.at.col;
    const double d = entrySide(r.side) ? r.at.row : -r.at.row;
    columns.addOneOff(-t);
    rows.addOneOff(-d);
}

Interval ErrorSum::around(double total) const {
    const double spread = std::min(kZ95 * std::sqrt(variance), worst);
    const double centre = total + shift;
    // The sums and the corners are single precision: a total is not known more closely.
    const double rounding = kSingleRounding * (std::abs(total) + worst);
    return {std::min(total, centre - spread) + oneOffLow - rounding,
            std::max(total, centre + spread) + oneOffHigh + rounding};
}

TotalErrors totalErrors(const EdieSums& sums) {
    TotalErrors e;
    const Quad& q = sums.counted;
    // Each side from its start corner to its end corner (0-based), as countRegion walks them.
    constexpr int kFrom[5] = {0, 0, 1, 3, 0}, kTo[5] = {0, 1, 2, 2, 3};
    // Each side's first and last run; which run reaches a corner, [side][0] its start and
    // [side][1] its end, when counted, and whether any run (a skipped one too) does.
    const RunSpan* first[5] = {};
    const RunSpan* last[5] = {};
    const RunSpan* near[5][2] = {};
    bool met[5][2] = {};
    for (const RunSpan& r : sums.runs) {
        const Cell c = cellOf(r);
        // What was counted for the run: its crossing, or for a run the corner rule skipped the
        // crossing the neighbouring side counted at their shared corner (P2 for side 2, P4 for
        // side 4), which may belong anywhere in this run's cell instead.
        Crossing at = r.at;
        if (!r.counted && (r.side == 2 || r.side == 4)) {
            const int corner = r.side == 2 ? 1 : 3;
            at = {q.X[corner], q.Y[corner]};
        }
        // T = St_out - St_in and D = Sx_in - Sx_out: the true crossing at column t and row x
        // instead of the recorded one changes T by +-(t - col) and D by -+(x - row).
        if (entrySide(r.side)) {
            e.columns.add(at.col - c.colHigh, at.col - c.colLow);
            e.rows.add(c.rowLow - at.row, c.rowHigh - at.row);
        } else {
            e.columns.add(c.colLow - at.col, c.colHigh - at.col);
            e.rows.add(at.row - c.rowHigh, at.row - c.rowLow);
        }
        if (r.side < 1 || r.side > 4) continue;
        if (!first[r.side]) first[r.side] = &r;
        last[r.side] = &r;
    }
    // A run reaches a corner when the walk met it at its first probe position, or was still on
    // it at its last one (the next step would leave the side): only a side's first run and its
    // last can.
    for (int side = 1; side <= 4; ++side) {
        if (!first[side]) continue;
        const float xa = q.X[kFrom[side]], ya = q.Y[kFrom[side]];
        const auto along = [&](const RunSpan& r, double col, double row) {
            return r.dx > 0 ? (col - xa) / r.dx : (row - ya) / r.dy;
        };
        const RunSpan& f = *first[side];
        const RunSpan& l = *last[side];
        met[side][0] = along(f, f.firstCol, f.firstRow) < 1e-3;
        met[side][1] =
            along(l, l.lastCol, l.lastRow) + 1 > along(l, q.X[kTo[side]], q.Y[kTo[side]]);
        if (met[side][0] && f.counted) near[side][0] = &f;
        if (met[side][1] && l.counted) near[side][1] = &l;
    }
    if (sums.rule != CornerRule::FourSides) return e;
    // Corners P1 (sides 1 and 4) and P3 (sides 2 and 3) join an entry side to an exit side: a
    // trajectory through them is met on both or, by the pixels, on one only, when its one
    // crossing may be a vehicle that never was inside or the half of a pair whose other half
    // was missed. Either way the truth lacks that crossing's whole contribution.
    const auto unpaired = [&](int a, int b, int end) {
        if (!met[b][end] && near[a][end]) e.addPossible(*near[a][end]);
        if (!met[a][end] && near[b][end]) e.addPossible(*near[b][end]);
    };
    unpaired(1, 4, 0);
    unpaired(2, 3, 1);
    // Corners P2 (sides 1 and 2) and P4 (sides 3 and 4) join two sides of one role: the corner
    // rule counts a trajectory through them once, but one that the pixels put a step off the
    // corner on one side may be met on both.
    if (near[1][1] && near[2][0]) e.addPossible(*near[2][0]);
    if (near[3][0] && near[4][1]) e.addPossible(*near[4][1]);
    return e;
}

EdieBounds edieBounds(const EdieResult& result, const Scales& scales) {
    const EdieSums& s = result.sums;
    const TotalErrors e = totalErrors(s);
    EdieBounds b;
    b.D = scaled(e.rows.around(s.sxIn - s.sxOut), 1.0 / 1000 / scales.xf);
    b.T = scaled(e.columns.around(s.stOut - s.stIn), 1.0 / 60 / scales.tf);
    if (result.A > 0) {
        b.q = scaled(b.D, 1 / result.A / 15);
        b.k = scaled(b.T, 1 / result.A / 15);
        b.v = quotient(b.D, b.T);
    }
    // The bounds hold the values as measured, also a flow and speed the noise rule set to 0.
    const auto hold = [](std::optional<Interval>& i, double v) {
        if (i) *i = {std::min(i->low, v), std::max(i->high, v)};
    };
    hold(b.q, result.q);
    if (result.k) hold(b.k, *result.k);
    if (result.v) hold(b.v, *result.v);
    return b;
}

namespace {

// km/h of a slope in rows per column (positive downwards, backwards on the road) and back.
double kmhOfSlope(double rowsPerColumn, const Scales& scales) {
    return -rowsPerColumn * scales.tf * 60 / 1000 / scales.xf;
}
double slopeOfKmh(double kmh, const Scales& scales) {
    return -kmh * 1000 * scales.xf / (scales.tf * 60);
}

double harmonic(std::span<const double> v) {
    double sum = 0;
    for (double x : v) sum += 1 / (x + 1e-24);
    return v.size() / sum;
}

}  // namespace

Interval tracedSpeedBounds(double speedKmh, double reachPx, const Scales& scales) {
    // The span: reachPx along the longer axis, the other as the slope has it.
    const double s = slopeOfKmh(speedKmh, scales);
    const double rows = std::abs(s) >= 1 ? reachPx : reachPx * std::abs(s);
    const double cols = std::abs(s) >= 1 ? reachPx / std::abs(s) : reachPx;
    // Each end ±½ pixel each way: rows ±1, columns ±1.
    const double sign = s < 0 ? -1 : 1;
    const double flat = sign * (rows - 1) / (cols + 1);
    const double steep = cols > 1 ? sign * (rows + 1) / (cols - 1) : sign * INFINITY;
    const double a = kmhOfSlope(flat, scales), b = kmhOfSlope(steep, scales);
    return {std::min({a, b, speedKmh}), std::max({a, b, speedKmh})};
}

LineBounds lineBounds(const SideCount& count, double durationS, std::span<const float> speedsKmh,
                      double reachPx, const Scales& scales) {
    LineBounds b;
    const Segment& seg = count.segment;
    const double n = static_cast<double>(count.crossings.size());
    double less = 0, more = 0;
    if (!count.runs.empty()) {
        const RunSpan& r = count.runs.front();
        const auto along = [&](double col, double row) {
            return r.dx > 0 ? (col - seg.xa) / r.dx : (row - seg.ya) / r.dy;
        };
        const double length = along(seg.xb, seg.yb);
        for (const RunSpan& run : {count.runs.front(), count.runs.back()}) {
            if (!run.counted) continue;
            const Cell c = cellOf(run);
            if (along(c.colLow, c.rowLow) < 0 || along(c.colHigh, c.rowHigh) > length) less += 1;
            if (count.runs.size() == 1) break;
        }
        less = std::min(less, n);
    }
    // The last probe lies a whole number of steps from the start: short of the end by the
    // fraction left, where a trajectory may pass unmet.
    const double dx = seg.xb - seg.xa, dy = seg.yb - seg.ya;
    const double steps = std::max(std::abs(dx), std::abs(dy));
    if (steps - std::floor(steps) > 1e-6) more = 1;
    b.count = {n - less, n + more};
    if (durationS > 0 && std::isfinite(durationS))
        b.flow = Interval{3600 * b.count.low / durationS, 3600 * b.count.high / durationS};
    if (!speedsKmh.empty()) {
        std::vector<double> low, high;
        for (float v : speedsKmh) {
            const Interval i = tracedSpeedBounds(v, reachPx, scales);
            low.push_back(i.low);
            high.push_back(i.high);
        }
        double sl = 0, sh = 0;
        for (std::size_t i = 0; i < low.size(); ++i) sl += low[i], sh += high[i];
        b.avgV = Interval{sl / low.size(), sh / high.size()};
        // The harmonic mean grows with each speed; a bound at or below zero leaves it no lower
        // bound above zero.
        const bool positive = *std::min_element(low.begin(), low.end()) > 0;
        b.hrmV = Interval{positive ? harmonic(low) : 0, harmonic(high)};
    }
    return b;
}

}  // namespace measure
