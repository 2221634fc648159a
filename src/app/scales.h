// SPDX-License-Identifier: MIT
// Whether the form's scales and image set allow a measurement. The conversions between
// pixels and time and distance are the Scales' own (model/scales.h).
#pragma once

#include <optional>
#include <string>

#include "app/form_fwd.h"
#include "surface/surface.h"
#include "basic/expected.h"

namespace app {

inline constexpr double kWu = surface::kWindowUnitsPerPixel;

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
