// SPDX-License-Identifier: MIT
// Newell's simplified car following on one lane with a virtual stop signal.
#pragma once

#include <vector>

#include "setup.h"

namespace samplegen {

// One vehicle's trajectory on the common time grid t = step * stepS.
struct Vehicle {
    int id;    // unique over the set: lane 1's vehicles first, each lane in arrival order
    int lane;  // 1-based
    long firstStep;
    std::vector<double> positionsM;  // positionsM[i] is the position at step firstStep + i

    long lastStep() const { return firstStep + static_cast<long>(positionsM.size()) - 1; }
    double positionAt(long step) const { return positionsM[step - firstStep]; }
    // Speed over the step that ends at `step`; the free speed at birth.
    double speedAt(long step, double stepS, double freeSpeedMps) const;
};

// Simulates lane `laneIndex` (0-based) of the setup from the first birth until just past the
// end of the period; ids start at firstId.
std::vector<Vehicle> simulateLane(const Setup& setup, int laneIndex, int firstId);

}  // namespace samplegen
