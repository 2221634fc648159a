// SPDX-License-Identifier: MIT
// Exporting the trajectories of a drawn box, and editing a lane image by its trajectories.
// All act on the active image and trace with sweep::traceTrajectory as gestures::sweep_speed
// does, painting in its colours (in copy mode: an inverting drawing mode left by a gesture
// would erase what is traced).
// Files go to the current folder; one that cannot be written is told to the user and nothing
// is left under its name (PendingFile).
#pragma once

#include "app/form.h"
#include "gestures/sweep.h"

namespace exporting {

// Traces the trajectory of lane image pic of the form from (x, y) as sweep_speed does: painted
// there, sampled at the form's interval, each sample handed to sample(x, y), the mean speed
// left in lastSpeed. pic is the form's image of a command (commandImage).
template <class Sample>
void traceOn(app::Form& form, surface::Surface& pic, double x, double y, double xMax, double ymin,
             Sample&& sample) {
    const int interval = gestures::samplingInterval(form);
    surface::Surface::PixelPen pen(pic);  // pset for each pixel, set up once
    form.lastSpeed = sweep::traceTrajectory(pic, x, y, xMax, ymin, interval, form, pen, sample);
}

// Context menu "To&Vector": traj.svg and traj1.svg, one polyline of image pixels per
// trajectory entering the box of corners 1 and 3 through its bottom edge.
void mnuToVector_Click(app::Form& form);
// Context menu "&traj2txt": asks for the form; 1 writes traj.txt, any other number one
// "traj_" + k + ".txt" per trajectory (box of corners 1 and 2). A cancelled or non-numeric
// answer exports nothing and says so.
void mnuTrajToTxt_Click(app::Form& form);
void mnuTrajToTxtMATHEMATICA_Click(app::Form& form);
void mnuTrajToTxtCOLUMNS_Click(app::Form& form);
// Edit > "Color Tra&jectories": every black trajectory of the image traced from its leftmost
// black pixel and painted by speed, black pixels strictly inside the box of corners 1 and 2
// whitened first; the result becomes the picture. Busy cursor and progress meanwhile.
void mnuColorTrajectories_Click(app::Form& form);
// CreateBMP > "Clean &BMP": clean_traj on the active image.
void mnuCleanBMP_Click(app::Form& form);
// Retraces every trajectory met from the bottom edge and up the left column X1 of the box of
// corners 1 and 2, then makes the drawing permanent (permChanges). Sets the zoom box to 5.
void clean_traj(app::Form& form, int& index);

}  // namespace exporting
