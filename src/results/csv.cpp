// SPDX-License-Identifier: MIT
#include "results/csv.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace results {

// Writes and reads CSV records. The csvNumber and csvInteger overloads turn values into text, and
// csvLine passes each field through csvField, joins them and ends the line. readCsvRecord takes
// such text apart one record per call, with the caller's pos carrying the place between calls. A
// caller repeats until nullopt, then looks at error: empty means the text is used up, otherwise
// the record was malformed.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvNumber(double v) {
    // Spelled out here so that a NaN's sign bit cannot show up in the text.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // std::to_chars is locale-independent and gives the shortest text that reads back exactly.
    char buffer[64];
    // The shortest text of a double needs at most 24 characters, so the buffer cannot be too small
    // and r.ec needs no check.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::string csvNumber(const std::optional<double>& v) {
    return v ? csvNumber(*v) : std::string();
}

std::string csvInteger(const std::optional<long long>& v) {
    return v ? std::to_string(*v) : std::string();
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += csvField(fields[i]);
    }
    line += kCsvLineEnd;
    return line;
}

std::optional<std::vector<std::string>> readCsvRecord(std::string_view text, std::size_t& pos,
                                                      std::string& error) {
    error.clear();
    if (pos >= text.size()) return std::nullopt;
    // Starts with one field, so an empty line reads as one empty field and "a," as two.
    std::vector<std::string> fields(1);
    std::size_t i = pos;
    // Gives the position after a line end at `at`, or 0 for none; a real result is at least 1, so
    // 0 is unambiguous. A CR without an LF is ordinary text.
    const auto endOfLine = [&](std::size_t at) {
        if (text[at] == '\n') return at + 1;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
        return std::size_t{0};
    };
    while (i < text.size()) {
        std::string& field = fields.back();
        // A quote opens a quoted field only at its start; in ab"c it is kept as a plain character.
        if (field.empty() && text[i] == '"') {
            ++i;
            for (;;) {
                // Both error returns leave pos at the start of the record, so calling again
                // without moving it fails the same way.
                if (i >= text.size()) {
                    error = "a quoted field is not closed";
                    return std::nullopt;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && !endOfLine(i)) {
                error = "a quoted field is followed by '" + std::string(1, text[i]) + "' at byte " +
                        std::to_string(i + 1);
                return std::nullopt;
            }
            continue;
        }
        if (text[i] == ',') {
            fields.emplace_back();
            ++i;
        } else if (const std::size_t next = endOfLine(i)) {
            pos = next;
            return fields;
        } else {
            field += text[i++];
        }
    }
    // The last record may lack a line end. After one that has it, pos already equals the size and
    // the next call returns nullopt, not an extra empty record.
    pos = text.size();
    return fields;
}

}  // namespace results
