// SPDX-License-Identifier: MIT
#include "app/scales.h"

#include <cmath>

#include "app/form.h"
#include "basic/messages.h"

namespace app {

namespace {

bool positiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

bool scalesUsable(const Form& f) {
    return positiveFinite(f.segLength) && positiveFinite(f.tf) && positiveFinite(f.xf);
}

basic::Status measurable(const Form& f) {
    // Before any opening (the start-up dialog cancelled) lane image 0 is an empty frame whose
    // scales are numbers, but nothing drawn there is a road.
    if (f.ML < 1) return basic::noImageSet();
    if (!scalesUsable(f)) return basic::scalesNotUsable(f.segLength, f.tf, f.xf);
    return basic::Status::ok();
}

std::optional<std::string> measurementRefusal(const Form& f) {
    const basic::Status status = measurable(f);
    if (status) return std::nullopt;
    return basic::describe(status.problem());
}

}  // namespace app
