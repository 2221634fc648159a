// SPDX-License-Identifier: MIT
#include "extract/path.h"

namespace extract {

bool rowAt(const Path& path, double col, double& row) {
    if (path.points.empty() || col < path.firstCol() || col > path.lastCol()) return false;
    const double offset = col - path.firstCol();
    const auto i = static_cast<std::size_t>(offset);
    if (i + 1 >= path.points.size()) {
        row = path.points.back().row;
        return true;
    }
    const double f = offset - static_cast<double>(i);
    row = path.points[i].row + f * (path.points[i + 1].row - path.points[i].row);
    return true;
}

}  // namespace extract
