// SPDX-License-Identifier: MIT
// Marks of what was measured, on a lane image's drawing layer: area outlines, crossing circles
// and small numeric labels.
#pragma once

#include "app/form_fwd.h"

namespace gestures {

// prt_areas, single-area form: outlines the region of pic(index) in blue (in the image's
// current drawing mode), circles and counts its n crossings when "Show txt in img" is checked.
void prt_areas(app::Form& form, int index, int n);
// prt_areas, batch form: outlines areaRecords(1..nAreas) in areaColor with their labels.
// Beyond record 150, the last areaRecords holds, nothing is outlined.
void prt_areas_batch(app::Form& form, int index);
// pintaCircles: a green-filled black circle at each of the crossings 1..n, as far as
// crossPoints has entries. Leaves the image in copy mode with a solid green fill.
void pintaCircles(app::Form& form, int index, int n);

}  // namespace gestures
