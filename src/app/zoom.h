// SPDX-License-Identifier: MIT
// Zoom and copy of a region: the Square region of the active lane image copied to the
// clipboard and shown magnified, with time and distance axes, in the zoom view (slot ML).
#pragma once

#include "app/form.h"

namespace app {

void copyRegionToClipboard(Form& form);
// Context menu "&Zoom" and "&Copy" (a zoom with factor at most 1).
void mnuZoom_Click(Form& form);
void mnuCopy_Click(Form& form);
// A double click on a lane image slot: on the zoom view, back to the image it was made from.
void pic_DblClick(Form& form, int index);

}  // namespace app
