// SPDX-License-Identifier: MIT
// Edie's generalized definitions computed exactly from the paths: each path clipped to the
// region, the time it spends and the distance it travels inside summed, no pixel counted.
#pragma once

#include <optional>
#include <vector>

#include "extract/path.h"
#include "model/quad.h"
#include "model/scales.h"

namespace extract {

struct PathEdie {
    double timeS = 0;            // total time spent in the region
    double distanceM = 0;        // total distance travelled in it
    double areaKmH = 0;          // the region's area in km h
    double q = 0;                // veh/h: distance / area
    std::optional<double> k, v;  // veh/km and km/h; none where the area (or the time) is 0
};

// Over a region given by its four corners in pixels (any simple quadrilateral: a square, a
// parallelogram along a wave line, a platoon or loop area). Each straight piece between two
// neighbouring points of a path counts for the part of it inside the region.
PathEdie edieOfPaths(const std::vector<Path>& paths, const measure::Quad& region,
                     const measure::Scales& scales);

}  // namespace extract
