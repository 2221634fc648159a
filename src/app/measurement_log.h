// SPDX-License-Identifier: MIT
// The measurement log Edie.txt in the current folder: restarted with its header when an image
// set is opened or made, appended to line by line, each line on disk once written.
#pragma once

#include "app/form.h"
#include "basic/print_line.h"

namespace app {

enum class LogHeader { LaneSpeedDensityFlowX1, LaneSpeedDensityFlow };

// Empties Edie.txt in the current folder and writes its header line, then the marker lines of
// the reading rules when they are not the defaults (app/ink.h).
void restartMeasurementLog(Form& form, LogHeader header = LogHeader::LaneSpeedDensityFlowX1);
// Appends one line. When no log is open yet the log is started in the current folder with
// its header first, and the user is told.
void writeLogLine(Form& form, const basic::PrintLine& line);

}  // namespace app
