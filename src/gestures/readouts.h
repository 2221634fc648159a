// SPDX-License-Identifier: MIT
// Live readouts of the move handler of the lane images: where the pointer is in the
// time-space plane, and the speed of a line being dragged.
#pragma once

#include "app/form_fwd.h"
#include "measure/crossing.h"

namespace gestures {

// The pointer readout in Label4 (no gesture in progress).
void pointerReadout(app::Form& form, int index, double x, double y);
// The line readout in Text3 during a Line drag; also sets waveSpeed.
void lineReadout(app::Form& form, int index);

// The line P1-P2 of a slot in pixels of the lane image it belongs to: on the zoom view taken
// back through the stretch of its axes, so speeds and time spans (measure/line.h) are those of
// the lane image.
measure::Segment laneLine(const app::Form& form, int index);
// Stores a line's speed as waveSpeed, which the platoon batches and eta series build their
// wave line from; a speed that is no finite number is not stored (the user is told), so it
// cannot outlive the scales or the line that made it.
void setWaveSpeed(app::Form& form, double kmh);

}  // namespace gestures
