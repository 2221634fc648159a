// SPDX-License-Identifier: MIT
#include "export/exports.h"

namespace exporting {

void mnuToVector_Click(app::Form&) {}
void mnuTrajToTxt_Click(app::Form&) {}
void mnuColorTrajectories_Click(app::Form&) {}
void mnuCleanBMP_Click(app::Form&) {}

}  // namespace exporting
