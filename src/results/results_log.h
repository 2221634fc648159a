// SPDX-License-Identifier: MIT
// Edie.csv, the measurement log as a table: one row per measurement beside the print-zone
// lines of Edie.txt, started afresh with it and kept the same way. The table is a
// basic::TextLog, so each row reaches the disk when written and a killed program loses no row;
// a restart keeps a non-empty earlier table under a time-stamped name beside it, as the log
// keeps its own (given the same time, the two copies have the same stem).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "basic/expected.h"
#include "basic/text_log.h"
#include "results/result_row.h"

namespace results {

// The table beside a log file: the same name with the extension ".csv".
std::filesystem::path tableBeside(const std::filesystem::path& logFile);

// The header row of the table.
std::string headerLine();
// A row as a line of the table.
std::string rowLine(const ResultRow& row);

struct TableRestart {
    basic::Status status = basic::Status::ok();
    std::filesystem::path kept;  // where the earlier table went, empty when none was kept
    bool appended = false;       // the earlier table could not be kept: rows go on after it
};
// Starts `file` afresh in `table` with the header row. A non-empty file of that name is first
// kept by basic::keepTimedCopy at `now`; when that fails it is appended to instead (without a
// header), so nothing it held is lost.
TableRestart restartTable(basic::TextLog& table, const std::filesystem::path& file,
                          std::chrono::system_clock::time_point now);
// Appends one row; refused when no table is open.
basic::Status appendRow(basic::TextLog& table, const ResultRow& row);

}  // namespace results
