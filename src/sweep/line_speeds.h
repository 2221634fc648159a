// SPDX-License-Identifier: MIT
// Speeds of the vehicles crossing a line, as values: one short trace per crossing vehicle,
// painted through the caller's sink, and the arithmetic and harmonic means of their speeds.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/quad.h"
#include "model/scales.h"
#include "surface/surface.h"
#include "sweep/trajectory.h"

namespace sweep {

// How far each vehicle is traced from its crossing, pixels to the right and rows up.
inline constexpr double kSpeedReachPx = 10;
// The vehicles one measurement takes: the rows of its speed table.
inline constexpr int kMaxLineVehicles = 200;

// How many of `crossed` vehicles are measured when `recorded` crossings are at hand: the least
// of the three with kMaxLineVehicles; `cut` when fewer than crossed. Below 1: none.
struct LineVehicles {
    int measured = 0;
    bool cut = false;
};
LineVehicles lineVehicles(int crossed, int recorded);

struct LineSpeeds {
    std::vector<float> speeds;         // km/h of vehicle 1, 2, ... in single precision
    std::optional<double> avgV, hrmV;  // none without a vehicle
    int measured() const { return static_cast<int>(speeds.size()); }
};

// The means of the speeds: avgV summed and divided in single precision, hrmV the harmonic mean
// with each speed raised by 1E-24 before it is inverted (so a stopped vehicle drives it to
// nearly 0 instead of dividing by zero).
LineSpeeds withMeans(std::vector<float> speeds);

// speedsAlongLine: traces each crossing for at most kSpeedReachPx columns right and rows up,
// in order, painting through paint(x, y, colour) (so a later trace reads what an earlier one
// painted), and takes the mean speed of each stretch (50 km/h when it gains no column).
template <class Paint>
LineSpeeds speedsAlongLine(const surface::Surface& pic,
                           std::span<const measure::Crossing> crossings, int interval,
                           const measure::Scales& scales, Paint&& paint) {
    std::vector<float> speeds;
    speeds.reserve(crossings.size());
    for (const measure::Crossing& cp : crossings) {
        const double v =
            traceTrajectory(pic, cp.col, cp.row, cp.col + kSpeedReachPx, cp.row - kSpeedReachPx,
                            interval, scales, paint, kNoSamples);
        speeds.push_back(basic::toSingle(v));
    }
    return withMeans(std::move(speeds));
}

}  // namespace sweep
