// SPDX-License-Identifier: MIT
// CreateBMP > Extract Trajectories: every trajectory of the shown lane image as a vector.
#pragma once

#include "app/form.h"

namespace gestures {

// Clears the marks drawn over the shown lane image, takes its paths out, draws them over it (a
// colour a vehicle, on the screen only: they are no trajectories and go with the next clearing),
// fits Newell's shift of each leader-follower pair, and writes paths<N>.csv and pairs<N>.csv (N the
// lane's number) beside the measurement log. The paths are kept for the lane (app/lane_paths.h):
// the areas measured on it get their exact values too. The status bar says what was found and
// written.
void mnuExtractTrajectories_Click(app::Form& form);

}  // namespace gestures
