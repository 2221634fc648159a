// SPDX-License-Identifier: MIT
// One platoon area: a band along the congestion-wave line from a point on a trajectory across
// a number of further trajectories, stored as the image's region and measured by Edie.
#pragma once

#include "app/form_fwd.h"
#include "follow/platoon_geometry.h"

namespace gestures {

// The wave line of the form's wave speed and scales (follow/platoon_geometry.h).
double waveSlope(const app::Form& form);
follow::WaveStep waveStep(const app::Form& form);

// suivie_good: builds the area that starts at (x, y) of pic(index) (platoonArea) and runs EDIE
// on it (op 2), then makes the drawing permanent when "permanent changes" is checked. It
// clears the drawing layer before it reads pixels and overwrites the corner slots of `index`.
// It reads H from
// dx [m] (Text1(3)) and N from vehs in platoon (Text1(6)), both as pixel and trajectory counts,
// and W, the left steps along the first trajectory, as the leading number of dt [sec]
// (Text1(5)). An image without region slots, or an H or N that is not a number, is refused
// with a note and nothing is changed.
void suivie_good(app::Form& form, double x, double y, int index);

}  // namespace gestures
