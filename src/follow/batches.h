// SPDX-License-Identifier: MIT
// Platoon and loop-detector batches: one click yields a series of measured areas.
#pragma once

#include "app/form.h"

namespace follow {

// suivie_batch: from a click on a leader's trajectory, a series of platoon areas.
void suivie_batch(app::Form& form, double x, double y, int index);
// suivie_batch_loop: the counting intervals of a virtual loop detector at the click.
void suivie_batch_loop(app::Form& form, double x, double y, int index);

}  // namespace follow
