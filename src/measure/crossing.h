// SPDX-License-Identifier: MIT
// The crossing counter: walks one straight segment of a lane image to the right and downwards
// and records every run of trajectory pixels it meets.
#pragma once

#include "app/form.h"

namespace measure {

// What a walk tells about its two ends, and how to treat a run that a neighbouring side of
// the same region has already counted (see EDIE's corner rule).
struct SideEnds {
    bool skipRunAtStart = false;  // in: a crossing found at the start point is not counted
    bool skipRunAtEnd = false;    // in: a crossing whose run reaches the end point is not counted
    bool startsInRun = false;     // out: a crossing was found at the start point
    bool endsInRun = false;       // out: the last crossing's run reached the end point
};

// CUENTA: counts the crossings along Xa,Ya -> Xb,Yb on pic(index). Adds each crossing's row
// to Sx and column to St, raises n and records it in crossPoints(n). In Line mode an end point
// within 5 pixels of vertical or horizontal is snapped, written back into Xb or Yb.
void CUENTA(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx, double& St,
            int& n, int index);
// The same walk with the corner rule's inputs and outputs.
void countSide(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx,
               double& St, int& n, int index, SideEnds& ends);

}  // namespace measure
