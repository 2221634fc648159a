// SPDX-License-Identifier: MIT
// Edie.csv, the measurement log as a table: one row per measurement beside the print-zone
// lines of Edie.txt, started afresh with it and kept the same way. Each row reaches the disk
// when written (basic::TextLog), so a killed program loses no row, and a restart keeps a
// non-empty earlier table under a time-stamped name beside it, as the log keeps its own.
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

class ResultsLog {
public:
    struct Restart {
        basic::Status status = basic::Status::ok();
        std::filesystem::path kept;  // where the earlier table went, empty when none was kept
        bool appended = false;       // the earlier table could not be kept: rows go on after it
    };
    // Starts `file` afresh with the header row. A non-empty file of that name is first kept by
    // basic::keepTimedCopy; when that fails it is appended to instead (no header), so nothing
    // it held is lost.
    Restart restart(const std::filesystem::path& file, std::chrono::system_clock::time_point now);
    // Appends one row; refused when no table is open.
    basic::Status append(const ResultRow& row);
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    const std::filesystem::path& path() const { return m_file.path(); }

private:
    basic::TextLog m_file;
};

}  // namespace results
