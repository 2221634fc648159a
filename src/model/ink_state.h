// SPDX-License-Identifier: MIT
// How the lane images are read (held by the lane images as `form.ink`): the ink rule every
// reader of trajectories asks (each lane surface keeps a copy, set through app/ink.h), where a
// crossing is put on its run, and the ink level last suggested from the opened pictures.
#pragma once

#include <optional>

#include "surface/ink.h"

namespace model {

struct InkState {
    surface::InkRule rule;
    // A crossing is recorded at the centre of its run of ink pixels instead of its first pixel.
    bool crossingAtRunCentre = false;
    std::optional<int> suggestedLevel;
};

}  // namespace model
