// SPDX-License-Identifier: MIT
// One platoon area: a band along the congestion-wave line from a point on a trajectory across
// a number of further trajectories, stored as the image's region and measured by Edie.
#pragma once

#include "app/form.h"

namespace follow {

// The wave line's step in pixels: (1, s) when its slope s (rows per column) is at most 1, else
// (1 / s, 1), so consecutive points of a walk are never more than one pixel apart.
struct WaveStep {
    double dx;
    double dy;
};

// waveSlope s = (-waveSpeed) * 1000 / 60 * xf / tf: positive for the default backward wave,
// whose line runs down and to the right.
double waveSlope(const app::Form& form);
WaveStep waveStep(const app::Form& form);

// suivie_good: builds the area that starts at (x, y) of pic(index) and runs EDIE on it (op 2),
// then makes the drawing permanent when "permanent changes" is checked. It clears the drawing
// layer before it reads pixels and overwrites the corner slots of `index`. It reads H from
// dx [m] (Text1(3)) and N from vehs in platoon (Text1(6)), both as pixel and trajectory counts,
// and W, the left steps along the first trajectory, as the leading number of dt [sec]
// (Text1(5)). An image without region slots, or an H or N that is not a number, is refused
// with a note and nothing is changed.
void suivie_good(app::Form& form, double x, double y, int index);

}  // namespace follow
