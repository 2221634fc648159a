// SPDX-License-Identifier: MIT
#include "extract/path.h"

#include <algorithm>

namespace extract {

// Binary search finds the first point at or past the column, and the row is interpolated from its
// left neighbour; on false, row stays untouched.
bool rowAt(const Path& path, double col, double& row) {
    if (path.points.empty() || col < path.firstCol() || col > path.lastCol()) return false;
    auto it = std::lower_bound(path.points.begin(), path.points.end(), col,
                               [](const PathPoint& p, double c) { return p.col < c; });
    // Only the first column itself lands here.
    if (it == path.points.begin()) {
        row = it->row;
        return true;
    }
    const PathPoint& b = *it;
    const PathPoint& a = *(it - 1);
    row = a.row + (col - a.col) / (b.col - a.col) * (b.row - a.row);
    return true;
}

}  // namespace extract
