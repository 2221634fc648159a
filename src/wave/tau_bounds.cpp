// SPDX-License-Identifier: MIT
#include "wave/tau_bounds.h"

#include <algorithm>
#include <cmath>

namespace wave {

namespace {

// Columns the leader's speed is measured over, and km/h per row per column (as leaderSpeed).
constexpr double kLeaderSpanColumns = 6;
double kmhPerRowPerColumn(const measure::Scales& s) {
    return 1 / (1000.0 / 60 * s.xf / s.tf);
}

}  // namespace

TauBounds tauBounds(const TauRecord& r, double w, const TauSettings& set,
                    const measure::Scales& scales, double waveSpeedKmh) {
    const detail::LineStep step = detail::lineStep(w);
    const double seconds = 15 / scales.tf / set.zoom * 60;  // per column
    const double metres = 15 / scales.xf / set.zoom;        // per row
    // Each point ±½ pixel and up to a step along the line: together a pixel and a step.
    const double cols = 1 + std::abs(step.dx), rows = 1 + std::abs(step.dy);
    TauBounds b;
    b.tau = {r.tau - cols * seconds, r.tau + cols * seconds};
    b.d = {r.d - rows * metres, r.d + rows * metres};
    const double dv = kmhPerRowPerColumn(scales) / kLeaderSpanColumns;
    b.vLeader = {r.vLeader - dv, r.vLeader + dv};
    if (b.tau.low > 0) {
        double kLow = INFINITY, kHigh = -INFINITY, qLow = INFINITY, qHigh = -INFINITY;
        for (double tau : {b.tau.low, b.tau.high})
            for (double v : {b.vLeader.low, b.vLeader.high}) {
                const double k = detail::kDensityAtTau * (-waveSpeedKmh) / (v - waveSpeedKmh) /
                                 (tau / detail::kTauOfDensity);
                kLow = std::min(kLow, k), kHigh = std::max(kHigh, k);
                qLow = std::min(qLow, v * k), qHigh = std::max(qHigh, v * k);
            }
        if (std::isfinite(kLow) && std::isfinite(kHigh)) {
            b.k = measure::Interval{kLow, kHigh};
            b.q = measure::Interval{qLow, qHigh};
        }
    }
    return b;
}

}  // namespace wave
