// SPDX-License-Identifier: MIT
// The congestion wave's speed measured from a lane image: where vehicles stand still their
// trajectories are horizontal runs of ink; the runs' right ends, where the vehicles drive
// off, line up along the wave, and their left ends, where they stop, along the queue's
// arrival shock. A robust line fit through each gives the speed with a 95 % confidence
// interval.
#pragma once

#include <optional>
#include <vector>

#include "basic/expected.h"
#include "measure/bounds.h"
#include "model/scales.h"
#include "surface/surface.h"

namespace wave {

// A rectangle of whole pixels, both corners included.
struct PixelBox {
    long col0 = 0, row0 = 0, col1 = -1, row1 = -1;
    bool empty() const { return col1 < col0 || row1 < row0; }
};
// The box of a region's corners (pixels denoted by the coordinates) clipped to the picture,
// or the whole picture without a region.
PixelBox boxWithin(const surface::Surface& pic, const std::optional<PixelBox>& region);

// A vehicle standing still: a run of ink along one row, at least the shortest stop long, and
// in its middle column at most kMaxStopRows rows of ink thick (side by side pixels of steep
// trajectories make runs too). An end that touches the box's edge is not seen: the vehicle
// may stand on beyond it.
inline constexpr long kMaxStopRows = 3;
struct StopRun {
    long row = 0;
    long firstCol = 0, lastCol = 0;
    bool stopSeen = true;      // the run begins inside the box
    bool driveOffSeen = true;  // the run ends inside the box
};
// Every run of at least `minColumns` ink pixels along a row of the box, row by row, left to
// right. Reads each pixel of the box once.
std::vector<StopRun> stopRuns(const surface::Surface& pic, const PixelBox& box, long minColumns);

struct Point {
    double col = 0;
    double row = 0;
};
// One line of a fit: its points and its ends for drawing, from its first to its last column.
struct FittedLine {
    std::vector<Point> points;
    Point from, to;
};
// A robust line fit of points grouped into lines with one common slope (rows per column):
// the median of the slopes of all pairs of points of the same line (Theil and Sen), its 95 %
// confidence interval from the ranks of those slopes (Sen) widened by how far the points'
// pixels (±½ each way) may tilt the lines, and each line's intercept the median of its
// points' offsets from that slope.
struct SlopeFit {
    double slope = 0;
    measure::Interval interval;
    std::vector<FittedLine> lines;
    int points() const;
};
// Points that follow one another along a backward wave: each later (by column) and upstream
// (by row) of the one before, by at most `maxCols` and `maxRows`. A chain of fewer than
// `minPoints` is dropped.
std::vector<std::vector<Point>> chains(std::vector<Point> points, double maxCols, double maxRows,
                                       int minPoints);
// nullopt without a pair of points in distinct columns.
std::optional<SlopeFit> fitSlope(const std::vector<std::vector<Point>>& lines);

// What the estimate looks for, in seconds and metres.
struct WaveOptions {
    double minStopS = 3;         // the shortest standstill taken for a stop
    double maxFollowS = 15;      // the longest delay between two vehicles' drive-offs
    double maxFollowM = 40;      // the longest distance between them along the queue
    int minVehiclesPerLine = 3;  // the fewest drive-offs that make a wave
    int minVehicles = 5;         // the fewest drive-offs the estimate rests on
};

struct SpeedFit {
    double speedKmh = 0;
    measure::Interval intervalKmh;
    int vehicles = 0;
    SlopeFit fit;
};
struct WaveEstimate {
    SpeedFit wave;                    // from the drive-offs
    std::optional<SpeedFit> arrival;  // from the stops: the queue's arrival shock
    int stoppedVehicles = 0;          // runs found, seen ends or not
};

// The speed in km/h of a slope in rows per column, and the reverse (the wave line's slope).
double speedOfSlope(double rowsPerColumn, const measure::Scales& scales);

// The estimate over the box (the whole picture without one). Refused with TooFewStops when
// fewer than options.minVehicles drive-offs line up into waves, with ScalesNotUsable when the
// scales turn no pixel into time and distance.
basic::Expected<WaveEstimate> estimateWave(const surface::Surface& pic,
                                           const std::optional<PixelBox>& region,
                                           const measure::Scales& scales,
                                           const WaveOptions& options = {});

}  // namespace wave
