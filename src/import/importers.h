// SPDX-License-Identifier: MIT
// Lane images drawn from trajectory data: an NGSIM trajectory file, or a folder of track files.
#pragma once

#include "app/form_fwd.h"

namespace import {

// CreateBMP > "&From NGSIM".
void mnuFromNGSIM_Click(app::Form& form);
// CreateBMP > "From &Orvex".
void mnuFromOrvex_Click(app::Form& form);
// CreateBMP > "Import &Resolution...": two input boxes for the time and the distance factor of
// the imports (ImportState), each a number above 0 and at most kMaxResolutionFactor.
void mnuImportResolution_Click(app::Form& form);

inline constexpr double kMaxResolutionFactor = 100;

}  // namespace import
