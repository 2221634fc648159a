// SPDX-License-Identifier: MIT
// Edit > Estimate Wave Speed: the congestion wave's speed measured from the stopped vehicles
// of the shown lane image (wave/wave_estimate.h), shown, logged, drawn, and taken as the wave
// speed of later Platoon, Loop Detector and eta clicks, as a Line gesture's speed is.
#pragma once

#include "app/form_fwd.h"

namespace gestures {

// Over the current box of the shown lane image when the Square or Trapezoid mode left one,
// else over the whole image. Draws each fitted line on the image's drawing layer, writes
// "**NEW WAVE:**" with the speed, its 95 % interval and the vehicles used to Edie.txt and
// sets the wave speed. When too few vehicles stop, or the scales are not usable, it says so
// and changes nothing.
void mnuEstimateWave_Click(app::Form& form);

}  // namespace gestures
