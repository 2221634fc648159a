// SPDX-License-Identifier: MIT
// The crossing counter of the gestures: counts on a lane of the form with its mode's rules and
// records the crossings in the measurement memory.
#pragma once

#include <vector>

#include "measure/crossing.h"

namespace app {
class Form;
}

namespace gestures {

// CUENTA: counts the crossings along Xa,Ya -> Xb,Yb on pic(index) with the rules of the current
// mode and ink settings. Adds each crossing's row to Sx and column to St, raises n and records
// it in crossPoints(n), which grows beyond its 200 entries when needed. The snapped end point
// is written back into Xb or Yb. Returns this side's count (its crossings and runs, the sums
// as accumulated). Nothing is counted on an image without picture slot.
measure::SideCount CUENTA(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx,
                          double& St, int& n, int index);
// The rules CUENTA counts with on this form: the Line mode's snap, the crossing's place on its
// run.
measure::CountRules countRules(const app::Form& form);
// Stores crossings n+1.. of a count in crossPoints(n+1..), growing the list by doubling (at
// least to the last entry) as the count passes its end. Entries after them are untouched.
void recordCrossings(app::Form& form, int n, const std::vector<measure::Crossing>& crossings);

}  // namespace gestures
