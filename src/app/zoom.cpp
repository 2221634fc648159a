// SPDX-License-Identifier: MIT
#include "app/zoom.h"

namespace app {

void copyRegionToClipboard(Form&) {}
void mnuZoom_Click(Form&) {}
void mnuCopy_Click(Form&) {}
void pic_DblClick(Form&, int) {}

}  // namespace app
