// SPDX-License-Identifier: MIT
// The Edie measurement of a form's region: the value functions of edie_result.h and
// edie_text.h applied to the region of a lane image, then shown, marked, logged and plotted.
#pragma once

#include "app/form_fwd.h"

namespace gestures {

// EDIE: measures the region P1..P4 of pic(index). op 1 outlines and labels the area (the
// gestures); any other op draws nothing (the batches outline their areas at the end).
// An image number without region slots (above 20, or no picture slot) is refused with a note
// to the user. When txtQmax holds no number the result is shown but neither logged nor
// plotted. A value that has none shows as "-" in the readout and as an empty log item.
// On the zoom view the region is measured on the lane image the view shows, with its corners
// taken back to that image's pixels: the readout and the record (lane number, position and
// corner distance included) are those of the same region measured there.
void EDIE(app::Form& form, int& index, int op);

}  // namespace gestures
