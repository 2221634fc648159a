// SPDX-License-Identifier: MIT
// Start-up, INI (the reset done for every image set), File/Exit and closing the window.
#pragma once

#include "app/form_fwd.h"

namespace app {

// Start-up steps before File/Open: close files, start values.
void startupBeginning(Form& form);
// Start-up steps after File/Open that belong to the window itself: stepper positions, INI.
void startupRecordAndIni(Form& form);
// The reset for every image set: wave speed, series and click counters, q-k settings, scales.
void INI(Form& form);
// "permanent changes" clicked: Save Changes is shown exactly while the box is unchecked.
void Check1_Click(Form& form);
// File/Exit: closes every file and asks the window to end the program.
void mnuExit_Click(Form& form);
// The window's Unload: closes the measurement log.
void Form_Unload(Form& form);

}  // namespace app
