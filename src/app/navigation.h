// SPDX-License-Identifier: MIT
// Choosing the shown image through the image-number box, and scrolling the lane images.
#pragma once

#include "app/form_fwd.h"

namespace app {

// The change handler of the Text1 array; only box 0 (the image number) acts.
void Text1_Change(Form& form, int index);
// Scroll steps and ranges for the active image.
void put_Scroll(Form& form);
void HScroll3_Change(Form& form);
void VScroll4_Change(Form& form);

}  // namespace app
