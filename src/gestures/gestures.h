// SPDX-License-Identifier: MIT
// The mouse handlers of the lane images pic(index): what a press, a move and a release collect,
// draw and start in each pointer mode. Coordinates are pixels of the image.
#pragma once

#include <optional>

#include "app/form_fwd.h"
#include "app/ui.h"

namespace gestures {

void pic_MouseDown(app::Form& form, int index, app::MouseButton button, int shift, double x,
                   double y);
void pic_MouseMove(app::Form& form, int index, app::MouseButton button, int shift, double x,
                   double y);
// Returns the entry chosen from the context menu that a right-button release opens; the caller
// runs it.
std::optional<app::MenuId> pic_MouseUp(app::Form& form, int index, app::MouseButton button,
                                       int shift, double x, double y);

}  // namespace gestures
