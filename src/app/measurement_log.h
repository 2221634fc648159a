// SPDX-License-Identifier: MIT
// The measurement log Edie.txt in the current folder: restarted with its header when an image
// set is opened or made, appended to line by line, each line on disk once written. A restart
// never loses what the log held: a non-empty Edie.txt is first kept under a time-stamped name
// beside it ("Edie 2026-12-22 09-41-07.123.txt", UTC); when that copy cannot be made the log
// is not emptied but appended to.
//
// Every measurement that is logged goes as one row to the table Edie.csv beside the log as
// well (results/), and so does a measurement that is not logged, with the reason: outside the
// log's limits, no flow limit, refused. The table is restarted with the log and kept the same
// way (its copy has the stem of the log's copy).
#pragma once

#include <filesystem>

#include "app/form_fwd.h"
#include "basic/print_line.h"
#include "results/result_row.h"

namespace app {

enum class LogHeader { LaneSpeedDensityFlowX1, LaneSpeedDensityFlow };

// Starts Edie.txt afresh in the current folder with its header line, keeping the earlier
// content as above, and tells the user where it went; the marker lines of the reading rules
// that are not the defaults (app/ink.h) follow the header. A symbolic link named Edie.txt is
// replaced by a file of its own; a FIFO, device or folder of that name is refused and no log
// is open afterwards. Returns the kept copy, empty when none was made.
std::filesystem::path restartMeasurementLog(Form& form,
                                            LogHeader header = LogHeader::LaneSpeedDensityFlowX1);
// Appends one line. When no log is open yet the log is started in the current folder with
// its header first, and the user is told.
void writeLogLine(Form& form, const basic::PrintLine& line);
// Appends a measurement's record to the log and its row, logged, to the table; the row gets
// the time and the set (the list file opened).
void logMeasurement(Form& form, const basic::PrintLine& line, results::ResultRow row);
// Appends the row of a measurement that is not logged (its status and reason say why) to the
// table alone.
void tableRow(Form& form, results::ResultRow row);

}  // namespace app
