// SPDX-License-Identifier: MIT
// Lane images drawn from trajectory data: an NGSIM trajectory file, or a folder of track files.
#pragma once

#include "app/form.h"

namespace import {

// CreateBMP > "&From NGSIM".
void mnuFromNGSIM_Click(app::Form& form);
// CreateBMP > "From &Orvex".
void mnuFromOrvex_Click(app::Form& form);

}  // namespace import
