// SPDX-License-Identifier: MIT
// The geometry of platoon areas on a lane image: the congestion-wave line's step, the walks
// along it from one trajectory to the next, and the four corners of one area. Everything here
// only reads the picture.
#pragma once

#include "follow/cursor.h"
#include "model/quad.h"
#include "model/scales.h"
#include "surface/surface.h"

namespace follow {

// The wave line's step in pixels: (1, s) when its slope s (rows per column) is at most 1, else
// (1 / s, 1), so consecutive points of a walk are never more than one pixel apart.
struct WaveStep {
    double dx;
    double dy;
};

// waveSlope s = (-waveSpeed) * 1000 / 60 * xf / tf: positive for the default backward wave,
// whose line runs down and to the right.
double waveSlope(const measure::Scales& scales, double waveSpeedKmh);
WaveStep waveStep(const measure::Scales& scales, double waveSpeedKmh);

// What a platoon area spans: H rows down the first trajectory (dx [m] as a pixel count), N
// trajectories across, at most W steps left along the first one.
struct PlatoonParams {
    double H;
    double N;
    double W;
};

// Wave steps of the walks of one platoon area together: one counter for all of them.
inline constexpr int kPlatoonStepBudget = 3000;

// The platoon area that starts at `start`:
// 1. along the wave line to a trajectory: corner 1 two pixels up and left of where it ends;
// 2. back along that trajectory, row by row from the start row, at most W steps to the left in
//    all: corner 2 two pixels up and left of where it stops (stopped early, the row is the one
//    being scanned; run through, one past the last row scanned);
// 3. across N trajectories from there: corner 3 two pixels down and right;
// 4. across N trajectories from corner 1 as stored: corner 4 two pixels down and right.
// Each corner is single precision as it is stored. The wave steps of 1, 3 and 4 share
// kPlatoonStepBudget.
measure::Quad platoonArea(const surface::Surface& s, Cursor start, WaveStep step,
                          const PlatoonParams& params);

// Down from a leader's trajectory to the first road pixel below it, at most `limit` rows.
Cursor leaveTrajectoryDownwards(const surface::Surface& s, Cursor c, int limit);

// Along the wave line from a gap to the next trajectory below, at most `limit` steps. The walk
// also stops one row above the trajectory, seeing it below the cursor; as forward steps never
// go down, the cursor is then put onto it.
Cursor walkToFollower(const surface::Surface& s, Cursor c, WaveStep step, int limit);

}  // namespace follow
