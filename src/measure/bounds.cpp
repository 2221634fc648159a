// SPDX-License-Identifier: MIT
#include "measure/bounds.h"

#include <algorithm>
#include <cmath>

namespace measure {

namespace {

// The cell of a run's true crossing: columns and rows, from the run's probe positions.
struct Cell {
    double colLow, colHigh, rowLow, rowHigh;
};
double pixel(double v) {
    return std::nearbyint(v);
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
        const double f = pixel(r.lastCol) - r.lastCol;
        double low = INFINITY, high = -INFINITY;
        for (double top : {pixel(r.firstRow), pixel(r.firstRow) + 1})
            for (double bottom : {pixel(r.lastRow), pixel(r.lastRow) + 1}) {
                if (bottom < top) continue;
                const double at = bottom + 0.5 - (bottom - top + 1) * (0.5 - f);
                low = std::min(low, at);
                high = std::max(high, at);
            }
        return {r.at.col, r.at.col, low - kVerticalCellMarginRows, high + kVerticalCellMarginRows};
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
    // Which runs reach a corner, [side][0] its start and [side][1] its end: those counted, and
    // whether any run (a skipped one too) does.
    std::vector<const RunSpan*> near[5][2];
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
        const float xa = q.X[kFrom[r.side]], ya = q.Y[kFrom[r.side]];
        const auto along = [&](double col, double row) {
            return r.dx > 0 ? (col - xa) / r.dx : (row - ya) / r.dy;
        };
        // A run reaches a corner when the walk met it at its first probe position, or was
        // still on it at its last one (the next step would leave the side).
        const double length = along(q.X[kTo[r.side]], q.Y[kTo[r.side]]);
        const bool atStart = along(r.firstCol, r.firstRow) < 1e-3;
        const bool atEnd = along(r.lastCol, r.lastRow) + 1 > length;
        met[r.side][0] |= atStart;
        met[r.side][1] |= atEnd;
        if (r.counted && atStart) near[r.side][0].push_back(&r);
        if (r.counted && atEnd) near[r.side][1].push_back(&r);
    }
    if (sums.rule != CornerRule::FourSides) return e;
    // Corners P1 (sides 1 and 4) and P3 (sides 2 and 3) join an entry side to an exit side: a
    // trajectory through them is met on both or, by the pixels, on one only, when its one
    // crossing may be a vehicle that never was inside or the half of a pair whose other half
    // was missed. Either way the truth lacks that crossing's whole contribution.
    const auto unpaired = [&](int a, int b, int end) {
        if (!met[b][end])
            for (const RunSpan* r : near[a][end]) e.addPossible(*r);
        if (!met[a][end])
            for (const RunSpan* r : near[b][end]) e.addPossible(*r);
    };
    unpaired(1, 4, 0);
    unpaired(2, 3, 1);
    // Corners P2 (sides 1 and 2) and P4 (sides 3 and 4) join two sides of one role: the corner
    // rule counts a trajectory through them once, but one that the pixels put a step off the
    // corner on one side may be met on both.
    if (!near[1][1].empty())
        for (const RunSpan* r : near[2][0]) e.addPossible(*r);
    if (!near[3][0].empty())
        for (const RunSpan* r : near[4][1]) e.addPossible(*r);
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
    return b;
}

}  // namespace measure
