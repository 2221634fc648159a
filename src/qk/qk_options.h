// SPDX-License-Identifier: MIT
// The user's commands around the q-k diagrams: size, picked colour, circle size, clipboard
// copies, clearing, and moving a diagram with the mouse.
#pragma once

#include <optional>

#include "qk/qk_parts.h"

namespace qk {

// "q-k &Size": a size of 1 to 100 redraws every frame (erasing the points); a cancelled box, a
// text that is not a number or a number outside 1..100 keeps the size and the points, and the
// user is told.
void mnuqkSize_Click(const Parts& parts);
// "Pick &Color": the chosen colour becomes pickColor; cancelling says so in a message box.
void mnuPickColor_Click(const Parts& parts);
// "Circle &Diameter": the leading number of the answer (0 when cancelled), halves to even,
// clamped to the 16-bit radii that can be drawn, 0 to 32767 (the user is told of a clamp).
void mnuCircleDiameter_Click(const Parts& parts);
// "Copy &Traj to Clipboard" and "Copy &q-k to Clipboard": the kept drawing of the active lane
// image or of its q-k diagram.
void mnuCopy2Clipboard_Click(const Parts& parts);
void mnuCopyqktoClipboard_Click(const Parts& parts);
// "Clear q-k &diagams": every frame redrawn, the numbering restarted (series, labels, count).
void mnuClearqkiagams_Click(const Parts& parts);

// The mouse on picLg(index), in the picture's pixels. A left or middle press starts a drag
// that every move continues and any release but the right button's ends; the right button
// never drags. Its release returns the entry chosen from the context menu it opens; the
// caller runs it.
void picLg_MouseDown(const Parts& parts, int index, app::MouseButton button, double x, double y);
void picLg_MouseMove(const Parts& parts, int index, app::MouseButton button, double x, double y);
std::optional<app::MenuId> picLg_MouseUp(const Parts& parts, int index, app::MouseButton button,
                                         double x, double y);

}  // namespace qk
