// SPDX-License-Identifier: MIT
// Extracted paths held against the true paths of the vehicles that drew the image: which
// vehicles were found, which paths are no vehicle, how far the points lie from the truth and
// how much of each vehicle is covered.
#pragma once

#include <filesystem>
#include <vector>

#include "basic/expected.h"
#include "extract/path.h"

namespace extract {

// A true vehicle: its positions in time order (seconds, metres), straight between them.
using TruePath = std::vector<TimedPosition>;

struct LaneScore {
    int trueVehicles = 0;   // vehicles spanning at least two columns of the picture
    int foundVehicles = 0;  // of them, those matched by at least one path
    int paths = 0;
    int matchedPaths = 0;  // paths that lie along a true vehicle
    // Over the points of matched paths: the distance to the true path in pixels (rows and
    // columns alike), the position error of a drawn line; and |row - true row| at the time of
    // the point's column, which also holds where within its column's time the drawing put the
    // samples of a steep line (up to a tenth of a column, the better part of a row at
    // free-flow speed).
    double medianErrorRows = 0;
    double p95ErrorRows = 0;
    double medianRowOffset = 0;
    double p95RowOffset = 0;
    double meanCoverage = 0;  // of a true vehicle's columns, the share a matched path holds
    double minCoverage = 0;
    double recall() const { return trueVehicles ? double(foundVehicles) / trueVehicles : 1; }
    double precision() const { return paths ? double(matchedPaths) / paths : 1; }
};

// A path matches the true vehicle nearest it (median row distance over the columns both
// span) when that distance is below `matchRows` and they share at least half the path's
// columns; a vehicle is found when a path matches it.
LaneScore scorePaths(const std::vector<Path>& paths, const std::vector<TruePath>& truth,
                     const measure::Scales& scales, int width, int height, double matchRows = 1.5);

// The simulated vehicles of a sample set (vehicles.txt: lane, vehicle, t s, x m, v m/s a
// line), lane by lane: element i holds lane i + 1's vehicles in the order they appear.
basic::Expected<std::vector<std::vector<TruePath>>> readSimulatedVehicles(
    const std::filesystem::path& file);

}  // namespace extract
