// SPDX-License-Identifier: MIT
// Speeds of the vehicles crossing a drawn line, measured on a lane image of the form.
#pragma once

#include <optional>

#include "app/form_fwd.h"
#include "sweep/line_speeds.h"

namespace gestures {

// calc_speeds_along_line: speedsAlongLine (sweep/line_speeds.h) on pic(index), painting there,
// for the n crossing vehicles crossPoints 1..n: each stretch of at most 10 columns right and
// 10 rows up is repainted in speed colours. Gives the arithmetic mean avgV and the harmonic
// mean hrmV, draws the speeds against the vehicle number as a graph panel in picLg(index) and
// leaves the last vehicle's speed in lastSpeed. Beyond 200 crossings (or those recorded) only
// the first are measured, which the user is told. No value when there is no crossing to
// measure.
void calc_speeds_along_line(app::Form& form, int index, int n, std::optional<double>& avgV,
                            std::optional<double>& hrmV);

}  // namespace gestures
