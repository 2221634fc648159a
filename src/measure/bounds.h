// SPDX-License-Identifier: MIT
// Lower and upper bounds of a measurement, from the pixel quantisation of what it read.
//
// Edie's totals are sums over the crossings of a region's sides, and where a walk meets a
// trajectory is known to a pixel only. Each run of trajectory pixels a side's walk meets puts
// the trajectory's true crossing of the side in a cell:
// - on a horizontal or slanted side, between the run's first and last probe positions F and
//   L (in steps s along the side): s in [F - 1, L + 1 + dy], one step for where the
//   trajectory's pixel lies (±½) and where a fractional side is read (±½), and dy steps
//   more for the probe's second row, which meets a trajectory one row below the side;
// - on a vertical side at column X, read at pixel column c = X + f: the run's ink spans the
//   rows its trajectory takes from time c - ½ (bottom) to c + ½ (top), so at time X it lies
//   (½ - f) of the run up from its bottom, ±1.5 rows (kVerticalCellMarginRows); its column is X.
//   The fraction f is the same for every crossing of the side, so it moves the cell instead
//   of widening it.
// The cell's extent is the crossing's possible error in T (columns) and D (rows), signed by
// the side's role. A run the corner rule skipped has a cell too: the crossing the neighbouring
// side counted at their shared corner may lie anywhere in it.
//
// The cells' errors are independent between vehicles and spread evenly over each cell, so
// their sum has the mean of the cells' centres and the variance of their widths squared over
// 12. A total's bounds are the measured total moved by the sum of the centres, plus or minus
// 1.96 standard deviations (a 95 % interval) but never more than the sum of the half-widths,
// and always holding the measured total itself.
//
// Corners. A crossing met at corner P1 or P3 (which join an entry side to an exit side) by one
// of the two sides while the other met nothing there may be a vehicle that was never inside,
// or the half of a pair whose other half the other side's probe missed; a crossing met at P2
// or P4 by both sides may be one vehicle counted twice. Either way the truth may lack that
// crossing's whole contribution, and the bounds reach that far (a one-off error, not spread).
//
// q, k and v follow from the totals' bounds and the exact area.
#pragma once

#include <optional>
#include <span>

#include "measure/edie_result.h"
#include "model/scales.h"

namespace measure {

struct Interval {
    double low = 0;
    double high = 0;
    bool contains(double v) const { return low <= v && v <= high; }
    double width() const { return high - low; }
    friend bool operator==(const Interval&, const Interval&) = default;
};

// Steps of the cell beyond a run's probe positions: ½ pixel for where the trajectory lies,
// ½ pixel for where a fractional side is read.
inline constexpr double kCellMarginSteps = 1.0;
// Rows of a vertical side's cell beyond where the run puts its trajectory at the side's time.
inline constexpr double kVerticalCellMarginRows = 1.5;
// Standard deviations of a 95 % interval.
inline constexpr double kZ95 = 1.96;

// The bounds of a total made of crossings, in pixels (columns or rows): the measured total
// corrected by `shift`, plus or minus `spread` (each cell's error at its extreme gives at most
// `worst`).
struct ErrorSum {
    double shift = 0;     // sum of the cells' centres
    double variance = 0;  // sum of the cells' widths squared over 12
    double worst = 0;     // sum of the cells' half-widths
    // Errors that are not spread over a cell but either happen or not, each widening the
    // bounds on its side by its whole size.
    double oneOffLow = 0, oneOffHigh = 0;
    void add(double low, double high) {
        shift += (low + high) / 2;
        variance += (high - low) * (high - low) * (1.0 / 12);
        worst += (high - low) / 2;
    }
    void addOneOff(double error) {
        if (error < 0) oneOffLow += error;
        if (error > 0) oneOffHigh += error;
    }
    // The bounds of `total`: shifted and spread, holding the total itself.
    Interval around(double total) const;
};

// Relative rounding of a single-precision number: the closest a total of single-precision
// crossings and corners is known.
inline constexpr double kSingleRounding = 1e-6;

// Whether a region's side (1..4) is an entry side.
bool entrySide(int side);

// The errors of a measurement's totals, in pixels: T in columns, D in rows.
struct TotalErrors {
    ErrorSum columns;  // of St_out - St_in
    ErrorSum rows;     // of Sx_in - Sx_out
    // A crossing the truth may lack altogether.
    void addPossible(const RunSpan& r);
};
TotalErrors totalErrors(const EdieSums& sums);

struct EdieBounds {
    Interval D, T;              // km and h, without the factor 15 (as EdieResult's)
    std::optional<Interval> q;  // veh/h; none where the area is not positive
    std::optional<Interval> k;  // veh/km; none where the area is not positive
    std::optional<Interval> v;  // km/h; none where T's bounds do not keep off 0
};

// The bounds of a measurement made by measureRegion with the same scales. They hold its
// values as measured (a flow the noise rule set to 0 too).
EdieBounds edieBounds(const EdieResult& result, const Scales& scales);

// ---- A line measurement (Line mode): its count of crossings and the flow across it, and the
// speeds of the vehicles traced from it. The line's own speed and time span are those of its
// drawn ends, exact.
struct LineBounds {
    Interval count;                      // vehicles crossing the line
    std::optional<Interval> flow;        // veh/h, 3600 count / T; none without a time span
    std::optional<Interval> avgV, hrmV;  // km/h; none without traced speeds
};

// The bounds of a count along `line` (countSide) and of the speeds traced from its crossings
// (sweep::speedsAlongLine, each over at most `reachPx` pixels). A crossing whose cell reaches
// beyond an end of the line may be a vehicle that crosses just beyond it; a walk whose last
// probe falls short of the end by part of a step may have missed one there. Each traced speed
// is a slope over a span whose two ends lie ±½ pixel each way.
LineBounds lineBounds(const SideCount& count, double durationS, std::span<const float> speedsKmh,
                      double reachPx, const Scales& scales);

// The bounds of a speed (km/h) measured as the slope between two pixels `reachPx` apart along
// the longer axis, each ±½ pixel in both axes.
Interval tracedSpeedBounds(double speedKmh, double reachPx, const Scales& scales);

}  // namespace measure
