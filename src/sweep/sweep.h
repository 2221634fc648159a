// SPDX-License-Identifier: MIT
// The trajectory sweep: follows one vehicle trajectory of a lane image forward in time from a
// pixel on it, bridging gaps of one or two background pixels, samples its position every few
// steps, paints what it passes in a colour for the local speed and leaves the mean speed of
// the stretch in form.lastSpeed. The exports, the speed and wave analyses, colouring and
// cleaning all trace trajectories through it.
#pragma once

#include <iosfwd>
#include <string>

#include "app/form.h"

namespace sweep {

// What sweep_speed does with its samples (its argument F); any other value writes nothing.
inline constexpr int kPointList = 1;       // "col,row " appended to the text
inline constexpr int kBracketedPairs = 2;  // ", {t,d}" appended: seconds and metres
inline constexpr int kFileLines = 3;       // one print-zone line "t d" on the open file

// The speed assumed where no column was gained, and the divisor of the colour scale, km/h.
inline constexpr double kReferenceSpeedKmh = 50;
// The most iterations of one sweep; every iteration moves at least one pixel.
inline constexpr int kMaxIterations = 10000;

// speedColor: the paint colour for s = speed / 50 km/h. Above 0.99 green; exactly 0 red;
// otherwise s is first raised to the next tenth of a grid built by repeated double additions
// of 0.1 (so 0.2 becomes 0.30000000000000004, negative values become 0 and 0.9..0.99 stay as
// they are), and the colour is RGB(255 s^11, 255 s, 255 s^0.2), each to the nearest integer,
// halves to even. Never white, so painted pixels stay trajectory. NaN gives black.
surface::Colour speedColor(double s);

// The sampling interval in iterations: the whole pixel columns in the number of seconds in
// Text1(3), rounded down. Fewer than one column (a zero, negative or small value) samples
// every iteration. A text that is not a number samples every 10 seconds, the box's default,
// and the user is told once for that text.
int samplingInterval(app::Form& form);

// sweep_speed: sweeps pic(index) from (x, y) until the column passes xMax, the row passes
// above ymin, 10000 iterations are done or no neighbour is trajectory. Positions may be
// fractional; each pixel test and paint takes the pixel nearest to it (the surface's rule) and
// the sweep moves by whole pixels from the start. Samples go to `c` (F = 1 or 2) or as lines
// to `file11` (F = 3; nothing is written when it is null); the start pixel is not painted.
// An index without a lane image sweeps nothing and leaves lastSpeed as it was.
void sweep_speed(app::Form& form, double x, double y, int index, double xMax, double ymin,
                 std::string& c, int F, std::ostream* file11 = nullptr);

}  // namespace sweep
