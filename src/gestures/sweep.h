// SPDX-License-Identifier: MIT
// The trajectory sweep of a lane image of the form: traces one trajectory (sweep/trajectory.h)
// on pic(index), painting it there, writes its samples in one of three forms and leaves the
// mean speed of the stretch in form.lastSpeed. The exports, the speed and wave analyses,
// colouring and cleaning all trace trajectories through it.
#pragma once

#include <iosfwd>
#include <string>

#include "app/form_fwd.h"
#include "sweep/trajectory.h"

namespace gestures {

// What sweep_speed does with its samples (its argument F); any other value writes nothing.
inline constexpr int kPointList = 1;       // "col,row " appended to the text
inline constexpr int kBracketedPairs = 2;  // ", {t,d}" appended: seconds and metres
inline constexpr int kFileLines = 3;       // one print-zone line "t d" on the open file

// The sampling interval in iterations: the whole pixel columns in the number of seconds in
// Text1(3), rounded down. Fewer than one column (a zero, negative or small value) samples
// every iteration. A text that is not a number samples every 10 seconds, the box's default,
// and the user is told once for that text.
int samplingInterval(app::Form& form);

// sweep_speed: traceTrajectory on pic(index) from (x, y) up to xMax and ymin, painting with
// pset on that picture, sampled at samplingInterval(form). Samples go to `c` (F = 1 or 2) or
// as lines to `file11` (F = 3; nothing is written when it is null). An index without a lane
// image sweeps nothing, says so and leaves lastSpeed as it was.
void sweep_speed(app::Form& form, double x, double y, int index, double xMax, double ymin,
                 std::string& c, int F, std::ostream* file11 = nullptr);

// The lane image a sweep of the form traces, or nullptr after telling the user there is none.
surface::Surface* sweptImage(app::Form& form, int index);

}  // namespace gestures
