// SPDX-License-Identifier: MIT
// A vehicle's trajectory taken out of a lane image as a vector: one point per pixel column it
// spans, the row at the centre of its ink in that column, and the conversions to seconds and
// metres by the lane image's scales.
#pragma once

#include <vector>

#include "model/scales.h"

namespace extract {

struct PathPoint {
    double col = 0;        // pixel column, whole
    float row = 0;         // pixel row of the ink's centre, sub-pixel (a ten-thousandth of a
                           // row is kept up to 100000 rows)
    bool bridged = false;  // no ink of its own here: interpolated across a gap or a contact

    PathPoint() = default;
    PathPoint(double column, double centreRow, bool bridgedHere = false)
        : col(column), row(static_cast<float>(centreRow)), bridged(bridgedHere) {}
};

struct Path {
    int id = 0;  // 1, 2, ... in order of the first column
    // Columns increasing by one; the first and the last may lie a fraction of a column
    // nearer the next whole one, where the path runs out through the picture's top or foot.
    std::vector<PathPoint> points;

    double firstCol() const { return points.front().col; }
    double lastCol() const { return points.back().col; }
};

// A point in time and space, seconds from the image's left edge and metres from its foot.
struct TimedPosition {
    double tS = 0;
    double xM = 0;
};

// The scales of a lane image w x h pixels showing L metres over T minutes, as an image set
// gives them (15 window units to a pixel, 2 pixels of border on every side).
inline measure::Scales laneScales(int width, int height, double lengthM, double durationMin) {
    const double wu = measure::Scales::kWu;
    return {lengthM, wu * (width + 4) / durationMin, wu * (height + 4) / lengthM};
}

inline double secondsOfColumn(const measure::Scales& s, double col) {
    return s.timeOfColumnMin(col) * 60.0;
}
inline double columnOfSeconds(const measure::Scales& s, double tS) {
    return s.columnOfTime(tS / 60.0);
}
inline TimedPosition timedPosition(const measure::Scales& s, const PathPoint& p) {
    return {secondsOfColumn(s, p.col), s.distanceOfRow(p.row)};
}

// The path's row at a fractional column, linear between its points; false outside its span.
bool rowAt(const Path& path, double col, double& row);

}  // namespace extract
