// SPDX-License-Identifier: MIT
#include "wave/wave_analysis.h"

namespace wave {

// The spacing analysis arrives with its own subsystem; until then a click logs its marker.
void tau(app::Form&, int, double, double, double) {}
void tau_batch(app::Form&, int, int) {}
void Spacings_for_LC(app::Form&, int, double, double) {}

}  // namespace wave
