// SPDX-License-Identifier: MIT
// The scales of a lane image set and the conversions between pixels and time and distance.
// Columns are time from the image's left edge, rows distance down from the downstream end L
// (the top row).
#pragma once

#include <cmath>

#include "surface/surface.h"

namespace measure {

struct Scales {
    double segLength = 0;  // L, metres
    double tf = 0;         // window units per minute
    double xf = 0;         // window units per metre

    static constexpr double kWu = surface::kWindowUnitsPerPixel;

    // Whether they turn pixels into time and distance: L, tf and xf are positive finite
    // numbers. Otherwise every time, distance, speed, flow and density made with them is
    // meaningless (NaN, infinite, or of the wrong sign).
    bool usable() const { return positive(segLength) && positive(tf) && positive(xf); }

    // Minutes of column X, counted from the left edge.
    double timeOfColumnMin(double X) const { return kWu * X / tf; }
    // Pixel column of time t (minutes).
    double columnOfTime(double tMin) const { return tMin * tf / kWu; }
    // Metres of row Y.
    double distanceOfRow(double Y) const { return segLength - kWu * Y / xf; }
    // Pixel row of distance x (metres).
    double rowOfDistance(double xM) const { return (segLength - xM) * xf / kWu; }
    // Minutes spanned by a column difference, metres by a row difference.
    double durationMin(double dX) const { return kWu * dX / tf; }
    double lengthM(double dY) const { return kWu * dY / xf; }

private:
    static bool positive(double v) { return std::isfinite(v) && v > 0; }
};

}  // namespace measure
