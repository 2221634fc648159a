// SPDX-License-Identifier: MIT
// Fields of a CSV file as RFC 4180 has them: separated by commas, lines ended by CR LF, a field
// holding a comma, a double quote, a CR or an LF enclosed in double quotes with each quote
// doubled. Numbers are written with '.' whatever the locale, in the shortest text that reads
// back to the same double.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace results {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The field as it goes into a line: quoted only when it must be.
std::string csvField(std::string_view text);
// The shortest round-trip text of v ("0.1", "1e+20", "-0"); "nan", "inf", "-inf" when not
// finite.
std::string csvNumber(double v);
std::string csvNumber(const std::optional<double>& v);  // empty when none
std::string csvInteger(const std::optional<long long>& v);

// The fields joined by commas, each quoted where needed, with the line end.
std::string csvLine(const std::vector<std::string>& fields);

// The fields of one record read from the text at `pos`, which moves past its line end (LF or
// CR LF); a quoted field may hold line ends. nullopt at the end of the text, or when a quoted
// field is not closed or is followed by anything but a comma or a line end (`error` says which).
std::optional<std::vector<std::string>> readCsvRecord(std::string_view text, std::size_t& pos,
                                                      std::string& error);

}  // namespace results
