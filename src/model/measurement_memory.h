// SPDX-License-Identifier: MIT
// What the last measurements left for the next ones and for scripts: the crossing list of the
// last count, the last speed, density and flow, the speed of the last trajectory sweep and the
// wave speed the Line mode measured last.
#pragma once

#include <optional>
#include <vector>

#include "model/quad.h"
#include "model/view_state.h"

namespace model {

inline constexpr double kDefaultWaveSpeedKmh = -19.7624;

struct MeasurementMemory {
    // ---- Settings given at start-up or by INI.
    double waveSpeed = kDefaultWaveSpeedKmh;

    // ---- Measurement state shared by the measuring subsystems.
    // The crossing list, entries 1..n of the last accumulated count (entry 0 unused). It has
    // room for 200 crossings and grows when a count goes beyond.
    std::vector<measure::Crossing> crossPoints = std::vector<measure::Crossing>(201);
    std::optional<double> lastV, lastK;
    float lastQ = 0;
    // The bounds of the last measurement's v, k and q (measure/bounds.h), low and high; none
    // where the value has none.
    struct Bounds {
        double low = 0, high = 0;
    };
    std::optional<Bounds> lastVBounds, lastKBounds, lastQBounds;
    std::optional<LineResult> lastLine;  // the last line measured (Line mode)
    double lastSpeed = 0;                // km/h, left by the last trajectory sweep
};

}  // namespace model
