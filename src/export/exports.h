// SPDX-License-Identifier: MIT
// Exporting the trajectories of a drawn box, and editing a lane image by its trajectories.
#pragma once

#include "app/form.h"

namespace exporting {

// Context menu "To&Vector": traj.svg and traj1.svg.
void mnuToVector_Click(app::Form& form);
// Context menu "&traj2txt": traj.txt or one "traj_" + k + ".txt" per trajectory.
void mnuTrajToTxt_Click(app::Form& form);
// Edit > "Color Tra&jectories".
void mnuColorTrajectories_Click(app::Form& form);
// CreateBMP > "Clean &BMP".
void mnuCleanBMP_Click(app::Form& form);

}  // namespace exporting
