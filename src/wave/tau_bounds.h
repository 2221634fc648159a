// SPDX-License-Identifier: MIT
// The bounds of a tau record (tau_measure.h) from the pixel quantisation of its two points:
// the follower point H and the leader point Q each lie on a trajectory pixel (±½ pixel each
// way), reached by a walk along the measuring line whose last step may have passed the true
// meeting point by up to a step. The leader's speed is a slope over 2 x 3 columns whose ends
// are ±½ row each.
#pragma once

#include <optional>

#include "measure/bounds.h"
#include "model/scales.h"
#include "wave/tau_measure.h"

namespace wave {

struct TauBounds {
    measure::Interval tau;                  // s
    measure::Interval d;                    // m
    measure::Interval vLeader;              // km/h
    std::optional<measure::Interval> k, q;  // veh/km, veh/h; none when tau's bounds reach 0
};

// The bounds of record `r` of a series along the line of slope w (rows per column) measured
// with the settings `set` and the wave speed `waveSpeedKmh`.
TauBounds tauBounds(const TauRecord& r, double w, const TauSettings& set,
                    const measure::Scales& scales, double waveSpeedKmh);

}  // namespace wave
