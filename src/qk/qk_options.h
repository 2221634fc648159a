// SPDX-License-Identifier: MIT
// The user's commands around the q-k diagrams: size, picked colour, circle size, clipboard
// copies, clearing, and moving a diagram with the mouse.
#pragma once

#include <optional>

#include "app/form.h"

namespace qk {

void mnuqkSize_Click(app::Form& form);
void mnuPickColor_Click(app::Form& form);
void mnuCircleDiameter_Click(app::Form& form);
void mnuCopy2Clipboard_Click(app::Form& form);
void mnuCopyqktoClipboard_Click(app::Form& form);
void mnuClearqkiagams_Click(app::Form& form);

// The mouse on picLg(index), in the picture's pixels. The release returns the entry chosen
// from the context menu that a right-button release opens; the caller runs it.
void picLg_MouseDown(app::Form& form, int index, app::MouseButton button, double x, double y);
void picLg_MouseMove(app::Form& form, int index, app::MouseButton button, double x, double y);
std::optional<app::MenuId> picLg_MouseUp(app::Form& form, int index, app::MouseButton button,
                                         double x, double y);

}  // namespace qk
