// SPDX-License-Identifier: MIT
// Speeds of the vehicles crossing a drawn line.
#pragma once

#include <optional>

#include "app/form.h"

namespace sweep {

// How far each vehicle is swept from its crossing, pixels to the right and rows up.
inline constexpr double kSpeedReachPx = 10;
// The vehicles one measurement takes: the rows of its speed table.
inline constexpr int kMaxLineVehicles = 200;

// calc_speeds_along_line: sweeps each of the n crossing vehicles of pic(index) (crossPoints
// 1..n) for at most 10 columns right and 10 rows up, repainting that stretch in speed colours,
// and takes its mean speed there (50 km/h when it gains no column). avgV is the arithmetic
// mean (summed and divided in single precision), hrmV the harmonic mean (each speed raised by
// 1E-24 before it is inverted). Draws the speeds against the vehicle number as a graph panel
// in picLg(index). Beyond 200 crossings only the first 200 are measured. No value when there
// is no crossing to measure.
void calc_speeds_along_line(app::Form& form, int index, int n, std::optional<double>& avgV,
                            std::optional<double>& hrmV);

}  // namespace sweep
