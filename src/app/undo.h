// SPDX-License-Identifier: MIT
// Edit ▸ Undo: the commands that change a lane image for good keep its picture first; Undo
// brings back the pictures of the newest step (UndoStack).
#pragma once

#include "app/form_fwd.h"

namespace app {

// A user event begins: what it changes for good is one undo step.
void beginEvent(Form& form);
// Keeps lane slot `slot`'s picture before the current event changes it for good.
void keepForUndo(Form& form, int slot);
// Edit ▸ Undo (Ctrl+Z). Told in the status bar when there is nothing to take back.
void mnuUndo_Click(Form& form);

}  // namespace app
