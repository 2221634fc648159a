// SPDX-License-Identifier: MIT
#include "import/importers.h"

namespace import {

void mnuFromNGSIM_Click(app::Form&) {}
void mnuFromOrvex_Click(app::Form&) {}

}  // namespace import
