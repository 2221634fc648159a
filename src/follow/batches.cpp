// SPDX-License-Identifier: MIT
#include "follow/batches.h"

namespace follow {

// The batches arrive with trajectory following; until then a click logs its marker only.
void suivie_batch(app::Form&, double, double, int) {}
void suivie_batch_loop(app::Form&, double, double, int) {}

}  // namespace follow
