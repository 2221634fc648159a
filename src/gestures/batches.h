// SPDX-License-Identifier: MIT
// Platoon and loop-detector batches: one click yields a series of measured areas.
#pragma once

#include <cstdint>

#include "app/form_fwd.h"
#include "follow/loop_intervals.h"
#include "surface/surface.h"

namespace gestures {

// Areas a batch can record: areaRecords(1..150).
inline constexpr int kMaxBatchAreas = 150;
// Steps of each walk of the platoon batch.
inline constexpr int kPlatoonWalkLimit = 5000;
// Colour of the path painted along the follower: magenta.
inline constexpr std::int32_t kPathColour = surface::kMagenta;

// suivie_batch: from a click on a leader's trajectory, a series of platoon areas along the
// follower, each W + 2 forward steps after the one before, as many as "# of areas" (Text1(7))
// says, outlined together at the end.
//
// Everything is checked before anything changes: an image without region slots, a box among
// dx [m], vehs in platoon and # of areas that does not hold a number, a number of areas that
// is not a whole number from 0 to 150, or scales that are not positive numbers refuse the batch
// with a note to the user, and no counter, colour, picture or record is touched.
void suivie_batch(app::Form& form, double x, double y, int index);

// suivie_batch_loop: the 22 counting intervals of a virtual loop detector at the click, dt [sec]
// wide and dx [m] high, one column apart, measured and outlined. Refused like suivie_batch
// when the image has no region slots, dx [m] or dt [sec] does not hold a number, or the scales
// are not positive numbers.
void suivie_batch_loop(app::Form& form, double x, double y, int index);

}  // namespace gestures
