// SPDX-License-Identifier: MIT
// Every trajectory of a lane image as a vector.
//
// The picture is read once, row by row, into the vertical runs of ink of each column (the
// surface's ink rule on its trajectory image). A run's centre is the centre of the ink across
// the line's thickness in that column: for a steep line the rows it passes in the column, for
// a flat one its one or two rows. Columns are then walked from left to right, each path
// taking the run nearest to where its last run and slope put it, so paths are monotone in time
// and go on through a touch or a crossing by continuity of position and slope:
// - a run that is the nearest candidate of two or more paths is a contact: each of them
//   takes the point in it nearest its own prediction, keeps its slope and goes on;
// - a column without ink where a path is expected (a gap of up to maxGapColumns) is bridged
//   by a straight piece between the ink on both sides;
// - a run no path expects starts a new path.
//
// Colours. Every pixel the ink rule reads as ink belongs to a trajectory whatever its
// colour: the speed colours, red trucks and the red copies of the track import (a copy is a
// path of the lane image it is drawn in, as the crossing counter counts it) and the import's
// blue lines alike. Pure magenta, the mark the import puts where a vehicle left the lane, is
// read as road; the blue mark of a vehicle entering sits on its own line and widens it by a
// pixel or two for a few columns.
#pragma once

#include <vector>

#include "extract/path.h"
#include "surface/surface.h"

namespace extract {

struct ExtractOptions {
    int maxGapColumns = 4;        // columns without ink a path is carried across
    int maxContactColumns = 600;  // columns a path may share one run of ink with another
    int minInkColumns = 2;  // a path with fewer columns of its own ink is dropped (specks), ends
                            // cut by the picture's edges not counted
};

// Every trajectory of the surface's trajectory image, ordered by first column, then row.
std::vector<Path> extractPaths(const surface::Surface& picture, const ExtractOptions& options = {});

}  // namespace extract
