// SPDX-License-Identifier: MIT
// Live readouts of the move handler of the lane images: where the pointer is in the
// time-space plane, and the speed of a line being dragged.
#pragma once

#include "app/form.h"

namespace measure {

// The pointer readout in Label4 (no gesture in progress).
void pointerReadout(app::Form& form, int index, double x, double y);
// The line readout in Text3 during a Line drag; also sets waveSpeed.
void lineReadout(app::Form& form, int index);

}  // namespace measure
