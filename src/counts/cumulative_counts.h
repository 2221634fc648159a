// SPDX-License-Identifier: MIT
// Cumulative vehicle counts: N(t), the trajectories that have crossed a line of constant
// distance by time t, read from the pixels by the crossing counter, and what two such lines
// tell together (the vehicles between them, each vehicle's travel time).
#pragma once

#include <vector>

#include "basic/expected.h"
#include "measure/crossing.h"
#include "model/scales.h"
#include "surface/surface.h"

namespace counts {

// The crossings of one horizontal line: the times at which trajectories crossed distance xM,
// in order, seconds from the image's left edge.
struct CountLine {
    double xM = 0;
    double row = 0;  // the pixel row walked
    std::vector<double> timesS;
};

// The line at distance xM walked across the whole picture, in pixel coordinates as the lane
// images are read (ScaleMode::Pixels), with the crossing counter's rules
// (one crossing per run of trajectory pixels, at the run's first probe or its centre as the
// rules say). Refused without usable scales, without a picture, or when xM lies off the
// picture.
basic::Expected<CountLine> countLine(const surface::Surface& pic, const measure::Scales& scales,
                                     double xM, const measure::CountRules& rules);

// N(t): the crossings at or before t (seconds).
int countBy(const CountLine& line, double tS);
// The oblique count N(t) - q0 t, q0 in veh/h: with q0 near the flow, its bends show the
// changes of flow that the steep N(t) hides.
inline double obliqueCount(int n, double tS, double q0Vph) {
    return n - q0Vph * tS / 3600.0;
}

// The flow fitted to N(t) by least squares (the slope of N over t), veh/h: the q0 an oblique
// count takes unless the user gives one. 0 with fewer than two crossings.
double fittedFlowVph(const CountLine& line);

// Two lines x1 < x2 (upstream first) read together. The vehicles between them when the image
// starts (`vehiclesAtStart`, counted on the picture's first column between the two rows) have
// crossed x1 before it; every later vehicle crosses x1 and then x2, in order (one lane, first
// in first out), so the j-th crossing of x2 after those is the j-th crossing of x1.
struct TwoLineCounts {
    CountLine upstream;    // x1
    CountLine downstream;  // x2
    int vehiclesAtStart = 0;
    // Travel time from x1 to x2 of each vehicle that crossed both within the image, in the
    // order they crossed, seconds.
    std::vector<double> travelTimesS;
};
basic::Expected<TwoLineCounts> countTwoLines(const surface::Surface& pic,
                                             const measure::Scales& scales, double x1M, double x2M,
                                             const measure::CountRules& rules);
// Vehicles between the two lines at time t: those there at the start, plus the crossings of
// x1 by t, less those of x2 by t.
int vehiclesBetween(const TwoLineCounts& c, double tS);

}  // namespace counts
