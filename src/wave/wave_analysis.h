// SPDX-License-Identifier: MIT
// Wave-line spacing analysis: leader-follower offsets along the wave line, eta series and
// spacing snapshots.
#pragma once

#include "app/form.h"

namespace wave {

// tau: leader-follower offsets from a click on a follower, along the wave line of slope
// waveSlope (rows per column).
void tau(app::Form& form, int index, double x, double y, double waveSlope);
// tau_batch: an eta series for each of the n vehicles crossing the last line.
void tau_batch(app::Form& form, int index, int n);
// Spacings_for_LC: spacings at one instant around a click.
void Spacings_for_LC(app::Form& form, int index, double x, double y);

}  // namespace wave
