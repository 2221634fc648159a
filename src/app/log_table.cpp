// SPDX-License-Identifier: MIT
#include "app/log_table.h"

#include "basic/numtext.h"

namespace app {

namespace {

// Turns the text of a print-zone log back into rows of items, and rows into CSV. logRows cuts the
// text at line feeds and hands each piece to splitPrintLine, which walks it in zones of 14
// columns; csvOf joins finished rows. No state is kept between calls.
constexpr std::size_t kZone = 14;

bool blankFrom(std::string_view line, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < line.size(); ++i)
        if (line[i] != ' ') return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

// An item runs to the first zone boundary that a blank precedes. A number was written with a
// trailing blank, which counts to its length; the next item starts at the zone after it.
LogRow splitPrintLine(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    LogRow row;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t b = (pos / kZone + 1) * kZone;
        while (b < line.size() && line[b - 1] != ' ') b += kZone;
        const std::string_view raw = line.substr(pos, b - pos);
        const std::string_view item = trimmed(raw);
        row.emplace_back(item);
        std::size_t end = pos;
        if (!item.empty()) end += raw.find_last_not_of(' ') + 1;
        if (basic::parseNumber(item)) ++end;
        // An item that ends exactly on a boundary skips the whole next zone: a number filling 13
        // columns counts 14 with its blank, so the next item starts at 28, while one filling 5
        // counts 6 and is followed at 14.
        pos = end + kZone - end % kZone;
        // Each wholly blank zone met here is an item without a value; keeping it holds the later
        // items in their own columns.
        while (pos < line.size() && blankFrom(line, pos, pos + kZone)) {
            row.emplace_back();
            pos += kZone;
        }
    }
    return row;
}

std::vector<LogRow> logRows(std::string_view text) {
    std::vector<LogRow> rows;
    std::size_t start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string_view::npos;
         start = nl + 1, nl = text.find('\n', start))
        rows.push_back(splitPrintLine(text.substr(start, nl - start)));
    return rows;
}

std::string csvOf(const std::vector<LogRow>& rows) {
    std::string out;
    for (const LogRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            const std::string& f = row[i];
            if (f.find_first_of(",\"\r\n") == std::string::npos) {
                out += f;
                continue;
            }
            out += '"';
            for (char c : f) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += '\n';
    }
    return out;
}

}  // namespace app
