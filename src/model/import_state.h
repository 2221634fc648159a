// SPDX-License-Identifier: MIT
// Form-level state of the import subsystem (held by the form model as `form.import`).
#pragma once

#include <array>

namespace model {

struct ImportState {
    // The resolution of the lane images both imports draw, as multiples of their own: the
    // time factor multiplies the pixels per minute (NGSIM: 30 a minute, 2 s a column; tracks:
    // 625 a minute), the distance factor the pixels per metre (NGSIM: 1/3, 3 m a row; tracks:
    // 300 rows over the road). 1 and 1 draw the images the imports have always drawn; raised,
    // they keep neighbouring trajectories apart at real densities.
    double timeResolution = 1;
    double distanceResolution = 1;
    // Per-lane statistics of the last NGSIM import, indexed by lane identifier 0..10: vehicles
    // counted and their mean length in feet (single precision, as the status line shows them).
    std::array<float, 11> laneVehicles{};
    std::array<float, 11> laneMeanLengthFt{};
    // parameters.txt of the last track import: feet added to every position, road length in
    // feet, and the imported time window in seconds.
    double trackOffset = 0;
    double trackLength = 0;
    double trackStart = 0;
    double trackEnd = 0;
};

}  // namespace model
