// SPDX-License-Identifier: MIT
// The measurement log read back as a table: each print-zone line split into its items, empty
// items kept in their place, and rows written out as CSV for the clipboard.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

using LogRow = std::vector<std::string>;

// The items of one print-zone line (without its line end), blanks around each removed. An
// item with no value is an empty string in its place.
LogRow splitPrintLine(std::string_view line);
// Every line of a log's text, CR LF or LF ended; a last line without its end is left out,
// since the program may be writing it.
std::vector<LogRow> logRows(std::string_view text);
// The rows as CSV: fields joined by commas, quoted when they hold a comma, a quote or a line
// break; each row ends with a line break.
std::string csvOf(const std::vector<LogRow>& rows);

}  // namespace app
