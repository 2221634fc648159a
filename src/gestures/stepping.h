// SPDX-License-Identifier: MIT
// One-pixel steps of a cursor along a trajectory line of a lane image of the form: `avanza`
// forward in time, `avanza_patras` backward, each painting the cursor pixel when asked. The
// steps themselves are those of follow/cursor.h. The callers bound their loops of steps
// themselves.
#pragma once

#include "app/form_fwd.h"
#include "follow/cursor.h"
#include "surface/surface.h"

namespace gestures {

// The paint colour that paints nothing.
inline constexpr surface::Colour kNoPaint = -1;

// avanza: one step forward in time (stepForward) from the cursor (x, y) of pic(index), in
// pixels. Then, unless `clr` is kNoPaint, the pixel at the cursor is set to `clr` on the
// drawing layer (in the picture's drawing mode), moved or not. An image without a slot is not
// touched.
void avanza(app::Form& form, int index, double& x, double& y, surface::Colour clr);
// avanza_patras: the mirror step backward in time (stepBackward).
void avanza_patras(app::Form& form, int index, double& x, double& y, surface::Colour clr);

}  // namespace gestures
