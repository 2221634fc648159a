// SPDX-License-Identifier: MIT
// The crossing counter: walks one straight segment of a lane image to the right and downwards
// and records every run of trajectory pixels it meets.
#pragma once

#include "app/form.h"

namespace measure {

// Steps a walk may take in one call, counting the steps of blank and trajectory runs alike: at
// least this many, and more for a segment longer than that, so that every side is walked to
// its end (see sideStepLimit).
inline constexpr int kStepLimit = 2500;
// The most steps of any walk: a cursor far out in single precision no longer moves by a step.
inline constexpr int kMaxStepLimit = 1 << 24;
// Snap tolerance of a segment's end point in Line mode, pixels (0 in every other mode).
inline constexpr float kLineSnapPx = 5.0f;

// What a walk tells about its two ends, and how to treat a run that a neighbouring side of
// the same region has already counted (see EDIE's corner rule).
struct SideEnds {
    bool skipRunAtStart = false;  // in: a crossing found at the start point is not counted
    bool skipRunAtEnd = false;    // in: a crossing whose run reaches the end point is not counted
    bool startsInRun = false;     // out: a crossing was found at the start point
    bool endsInRun = false;       // out: the last crossing's run reached the end point
};

// CUENTA: counts the crossings along Xa,Ya -> Xb,Yb on pic(index). Adds each crossing's row
// to Sx and column to St, raises n and records it in crossPoints(n). A crossing is the first
// probe position of its run, or with form.ink.crossingAtRunCentre the middle between the
// run's first and last probe positions, so that a thicker line gives the same crossing. In Line
// mode an end point within 5 pixels of vertical or horizontal is snapped, written back into Xb or
// Yb.
void CUENTA(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx, double& St,
            int& n, int index);
// The same walk with the corner rule's inputs and outputs. A skipped crossing's run is walked
// through but adds nothing to Sx, St, n or crossPoints. A crossing "at the start point" is one
// found at the first probe position, before any step; a run "reaches the end point" when it
// ends with the cursor beyond the segment's end.
void countSide(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx, double& St,
               int& n, int index, SideEnds& ends);

}  // namespace measure
