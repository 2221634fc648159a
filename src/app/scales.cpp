// SPDX-License-Identifier: MIT
#include "app/scales.h"

#include <cmath>

#include "basic/numtext.h"

namespace app {

namespace {

bool positiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

bool scalesUsable(const Form& f) {
    return positiveFinite(f.segLength) && positiveFinite(f.tf) && positiveFinite(f.xf);
}

std::optional<std::string> measurementRefusal(const Form& f) {
    // Before any opening (the start-up dialog cancelled) lane image 0 is an empty frame whose
    // scales are numbers, but nothing drawn there is a road.
    if (f.ML < 1) return "No image set is open";
    if (!scalesUsable(f))
        return "The time and distance scales are not positive numbers (L = " +
               basic::numberText(f.segLength) + " m, tf = " + basic::numberText(f.tf) +
               ", xf = " + basic::numberText(f.xf) + "; see L and T)";
    return std::nullopt;
}

}  // namespace app
