// SPDX-License-Identifier: MIT
#include "qk/qk_options.h"

namespace qk {

void mnuqkSize_Click(app::Form&) {}
void mnuPickColor_Click(app::Form&) {}
void mnuCircleDiameter_Click(app::Form&) {}
void mnuCopy2Clipboard_Click(app::Form&) {}
void mnuCopyqktoClipboard_Click(app::Form&) {}
void mnuClearqkiagams_Click(app::Form&) {}
void picLg_MouseDown(app::Form&, int, app::MouseButton, double, double) {}
void picLg_MouseMove(app::Form&, int, app::MouseButton, double, double) {}
std::optional<app::MenuId> picLg_MouseUp(app::Form&, int, app::MouseButton, double, double) {
    return std::nullopt;
}

}  // namespace qk
