// SPDX-License-Identifier: MIT
// Wave-line spacing analysis: leader-follower offsets along the wave line (tau), the eta
// series of the vehicles crossing a drawn line (tau_batch) and the spacings at one instant
// (Spacings_for_LC). Each series is logged to Edie.txt, drawn on the lane image as grey
// follower-leader segments and plotted as spacing against leader speed on the image's q-k
// panel.
#pragma once

#include "app/form_fwd.h"

namespace gestures {

// The slope the spacing snapshot passes as its line: practically vertical.
inline constexpr double kVerticalSlope = 9999;

// tau: from (x, y) of pic(index), in pixels, one measurement every dt [sec] (Text1(5)) along
// the follower, at most # of areas (Text1(7), up to 200) of them. Each walks the line of
// slope w (rows per column) forward to the follower and back across vehs in platoon
// (Text1(6)) + 1 trajectory edges to the leader, and logs the image number, the follower's
// time, tau (s), d (m), the leader's speed (km/h) and the k and q they imply. The series ends
// early at a leader point in the top ten rows or a leader speed that cannot be measured.
// x and y end at the follower point reached by the last advance. A box that does not hold a
// number, or scales that are not positive, refuse the series with a note.
void tau(app::Form& form, int index, double& x, double& y, double w);

// The Click (eta): the two eta header lines, then one series from (x, y) of pic(index) along
// the wave line of waveSpeed. A series refused before it starts writes no header either.
void etaSeries(app::Form& form, int index, double& x, double& y);

// tau_batch: one eta series along the wave line of waveSpeed from each crossing point
// crossPoints(1..n) of the last line, each moved to where its series ended, and the panel of
// vehicle i saved as out/eta_i.bmp under the current folder.
void tau_batch(app::Form& form, int index, int n);

// Spacings_for_LC: one series from (x, y) up the vertical line, so that each record is the
// spacing to the leader at one instant; the records also go to out/out.txt and the panel to
// out/Spacing_lane_<index + 1>.bmp under the current folder.
void Spacings_for_LC(app::Form& form, int index, double& x, double& y);

}  // namespace gestures
