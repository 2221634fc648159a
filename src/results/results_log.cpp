// SPDX-License-Identifier: MIT
#include "results/results_log.h"

#include "results/csv.h"

namespace results {

// Builds the table's header and rows as CSV lines from the column names and row fields, and writes
// them through a basic::TextLog that restartTable must have opened before appendRow is used.
std::filesystem::path tableBeside(const std::filesystem::path& logFile) {
    std::filesystem::path table = logFile;
    table.replace_extension(".csv");
    return table;
}

std::string headerLine() {
    return csvLine(columnNames());
}

std::string rowLine(const ResultRow& row) {
    return csvLine(rowFields(row));
}

TableRestart restartTable(basic::TextLog& table, const std::filesystem::path& file,
                          std::chrono::system_clock::time_point now) {
    TableRestart result;
    table.close();
    const basic::FileKind kind = basic::fileKind(file);
    // A missing, empty or non-regular file is not copied, so `kept` stays empty.
    if (kind.kind == basic::FileKind::Kind::Regular && kind.size > 0) {
        const basic::KeptCopy copy = basic::keepTimedCopy(file, now);
        // Returning here keeps a file without a copy away from start().
        if (!copy.error.empty()) {
            result.appended = true;
            result.status = table.openToAppend(file);
            return result;
        }
        result.kept = copy.path;
    }
    result.status = table.start(file, headerLine());
    return result;
}

basic::Status appendRow(basic::TextLog& table, const ResultRow& row) {
    return table.append(rowLine(row));
}

}  // namespace results
