// SPDX-License-Identifier: MIT
// Edie's generalized definitions over the current region of a lane image: flow, density and
// space-mean speed from the crossings of the region's sides; the readout, the log record and
// the point on the q-k diagram.
#pragma once

#include "app/form.h"

namespace measure {

// EDIE: measures the region P1..P4 of pic(index). op 1 outlines and labels the area (the
// gestures); any other op draws nothing (the batches outline their areas at the end).
void EDIE(app::Form& form, int& index, int op);

}  // namespace measure
