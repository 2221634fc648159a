// SPDX-License-Identifier: MIT
// Conversions between lane-image pixels and time and distance. Columns are time from the
// image's left edge, rows distance down from the downstream end L (the top row).
#pragma once

#include <optional>
#include <string>

#include "app/form.h"
#include "basic/expected.h"

namespace app {

inline constexpr double kWu = surface::kWindowUnitsPerPixel;

// Minutes of column X, counted from the left edge.
inline double timeOfColumnMin(const Form& f, double X) {
    return f.timeOfColumnMin(X);
}
// Pixel column of time t (minutes).
inline double columnOfTime(const Form& f, double tMin) {
    return f.columnOfTime(tMin);
}
// Metres of row Y.
inline double distanceOfRow(const Form& f, double Y) {
    return f.distanceOfRow(Y);
}
// Pixel row of distance x (metres).
inline double rowOfDistance(const Form& f, double xM) {
    return f.rowOfDistance(xM);
}
// Minutes spanned by a column difference, metres by a row difference.
inline double durationMin(const Form& f, double dX) {
    return f.durationMin(dX);
}
inline double lengthM(const Form& f, double dY) {
    return f.lengthM(dY);
}

// Whether the scales turn pixels into time and distance: L, tf and xf are positive finite
// numbers. A length or duration of 0, a negative one or one that is no number gives scales
// that are not, and every time, distance, speed, flow and density made with them is
// meaningless (NaN, infinite, or of the wrong sign).
bool scalesUsable(const Form& f);

// Whether something can be measured now: an image set (a list, a single bitmap or an import)
// must be open (else NoImageSet) and its scales usable (else ScalesNotUsable, with L, tf, xf).
basic::Status measurable(const Form& f);

// The same as the reason, nullopt when something can be measured: a sentence without its
// full stop, for the note of the refused gesture or readout.
std::optional<std::string> measurementRefusal(const Form& f);

}  // namespace app
