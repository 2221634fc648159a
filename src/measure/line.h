// SPDX-License-Identifier: MIT
// What a line drawn on a lane image measures by its own two ends: the speed of its slope and
// the time it spans.
#pragma once

#include "measure/crossing.h"
#include "model/scales.h"

namespace measure {

// The speed in km/h of a line, from its slope in rows per column (single precision, as the
// corners are); a vertical line has slope 0.
inline double lineSpeedKmh(const Segment& line, const Scales& scales) {
    const float dx = line.xa - line.xb;
    float s = 0;  // rows per column
    if (dx != 0) s = -(line.ya - line.yb) / dx;
    return scales.tf * 60 * (s / 1000.0) / scales.xf;
}

// The seconds a line spans from its first end to its second.
inline double lineDurationS(const Segment& line, const Scales& scales) {
    return 15.0 * 60 * (line.xb - line.xa) / scales.tf;
}

}  // namespace measure
