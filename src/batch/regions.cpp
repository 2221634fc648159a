// SPDX-License-Identifier: MIT
#include "batch/regions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "basic/numtext.h"
#include "results/csv.h"

namespace batch {

namespace {

// Turns the text of a regions file into a list of planned measurements, or into the first error
// with its line. The header gives a map from column name to position, and the later records are
// read through that map, so the column order is free. Options are split into texts, of which only
// the wave speed is checked here; the others are judged when a set is measured. Whether a lane
// exists or a point lies on its picture also depends on the set and is not tested here.
constexpr std::array<std::string_view, 9> kColumns = {"lane", "kind", "units", "x1",     "y1",
                                                      "x2",   "y2",   "x3",    "options"};
// x2, y2 and x3 are not demanded of the header because platoons and loops need only one point. A
// square in a file without x2 is refused at its own line.
constexpr std::array<std::string_view, 5> kRequired = {"lane", "kind", "x1", "y1", "units"};

// The list in the result is empty, so measurements read before the error are not passed on.
ParsedRegions bad(int line, const std::string& what) {
    return {{}, "line " + std::to_string(line) + ": " + what};
}

// Returns a copy, so the result stays valid when the argument is a temporary, as in readOptions.
// Blanks inside the text are kept.
std::string trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// The match is exact: "Square" is refused.
std::optional<RegionKind> kindOf(const std::string& s) {
    if (s == "square") return RegionKind::Square;
    if (s == "trapezoid") return RegionKind::Trapezoid;
    if (s == "line") return RegionKind::Line;
    if (s == "platoon") return RegionKind::Platoon;
    if (s == "loop") return RegionKind::Loop;
    return std::nullopt;
}

// The wave option's value: `estimate` or a finite number of km/h.
std::optional<std::string> readWave(const std::string& value, RegionOptions& options) {
    // Each branch clears what the other sets, so the last wave option wins:
    // `wave=-18;wave=estimate` ends as an estimate with no fixed speed.
    if (value == "estimate") {
        options.estimateWave = true;
        options.waveKmh.reset();
        // In this function and in readOptions nullopt means success; a text is the reason for
        // refusal.
        return std::nullopt;
    }
    const std::optional<double> kmh = basic::parseNumber(value);
    if (!kmh || !std::isfinite(*kmh))
        return "wave '" + value + "' is neither a number of km/h nor estimate";
    options.waveKmh = kmh;
    options.estimateWave = false;
    return std::nullopt;
}

// The options field: name=value pairs separated by ';'.
std::optional<std::string> readOptions(const std::string& field, RegionOptions& options) {
    std::size_t from = 0;
    // `from` ends one past the size, hence the <=. In "dx=5;dt=7" (9 characters) the items begin
    // at 0 and 5, and then `from` is 10 and the loop stops. An empty field takes one round and
    // yields an empty item.
    while (from <= field.size()) {
        std::size_t to = field.find(';', from);
        if (to == std::string::npos) to = field.size();
        const std::string item = trimmed(std::string_view(field).substr(from, to - from));
        from = to + 1;
        // Lets a trailing or doubled ';' pass.
        if (item.empty()) continue;
        // Only the first '=' divides, so "dx=a=b" gives the value "a=b", which is refused later as
        // a number.
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) return "option '" + item + "' is not name=value";
        const std::string name = trimmed(item.substr(0, eq));
        const std::string value = trimmed(item.substr(eq + 1));
        if (name == "wave") {
            // Handled apart because it fills two typed fields, while the other options are stored
            // as plain text.
            if (auto why = readWave(value, options)) return why;
            continue;
        }
        // The text is stored unchecked, since each kind of measurement reads its boxes by its own
        // rules. A name given twice keeps the last value.
        std::string* slot = name == "dx"      ? &options.dx
                            : name == "dt"    ? &options.dt
                            : name == "vehs"  ? &options.vehs
                            : name == "areas" ? &options.areas
                            : name == "qmax"  ? &options.qmax
                                              : nullptr;
        if (!slot) return "unknown option '" + name + "' (known: dx, dt, vehs, areas, qmax, wave)";
        *slot = value;
    }
    return std::nullopt;
}

}  // namespace

ParsedRegions parseRegions(std::string_view text) {
    // Each readCsvRecord call moves this to the start of the next record.
    std::size_t pos = 0;
    std::string error;
    int line = 1;
    // Lines are counted by their starts: a quoted field may span lines.
    const auto lineAt = [&](std::size_t at) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    };
    std::optional<std::vector<std::string>> header = results::readCsvRecord(text, pos, error);
    // No record and no error text means the end of the input was reached, here before a header was
    // found.
    if (!header) return bad(1, error.empty() ? "the file is empty: it needs a header row" : error);
    std::map<std::string, std::size_t> column;
    for (std::size_t i = 0; i < header->size(); ++i) {
        const std::string name = trimmed((*header)[i]);
        if (std::find(kColumns.begin(), kColumns.end(), name) == kColumns.end())
            return bad(1, "unknown column '" + name +
                              "' (the columns are lane, kind, units, x1, y1, x2, y2, x3, options)");
        // A repeated name would make it unclear which field counts, so it is refused.
        if (!column.emplace(name, i).second) return bad(1, "column '" + name + "' twice");
    }
    for (std::string_view name : kRequired)
        if (!column.count(std::string(name)))
            return bad(1, "the header has no column '" + std::string(name) + "'");

    std::vector<PlannedMeasurement> measurements;
    for (;;) {
        // Taken before the read moves `pos`, so a message names the line where the record starts,
        // even when a quoted field runs over several lines.
        line = lineAt(pos);
        std::optional<std::vector<std::string>> record = results::readCsvRecord(text, pos, error);
        if (!record) {
            if (!error.empty()) return bad(line, error);
            break;
        }
        if (record->size() == 1 && trimmed((*record)[0]).empty()) continue;  // a blank line
        // Too many fields are refused because they have no column. Too few are accepted: the
        // missing ones read as empty.
        if (record->size() > header->size())
            return bad(line, std::to_string(record->size()) + " fields, the header has " +
                                 std::to_string(header->size()));
        // A column left out of the header and a record that is too short both give an empty text,
        // so later checks treat them alike.
        const auto field = [&](std::string_view name) -> std::string {
            const auto it = column.find(std::string(name));
            if (it == column.end() || it->second >= record->size()) return {};
            return trimmed((*record)[it->second]);
        };
        const auto number = [&](std::string_view name) -> std::optional<double> {
            return basic::parseNumber(field(name));
        };
        PlannedMeasurement planned;
        planned.line = line;
        const std::optional<double> lane = number("lane");
        // The cast drops the fraction, so 2.5 is compared with 2 and refused; 0 fails the last
        // test. The highest lane is checked against each set when it is measured.
        if (!lane || *lane != static_cast<int>(*lane) || *lane < 1)
            return bad(line, "lane '" + field("lane") + "' is not a lane number from 1");
        planned.lane = static_cast<int>(*lane);
        const std::optional<RegionKind> kind = kindOf(field("kind"));
        if (!kind)
            return bad(line, "kind '" + field("kind") +
                                 "' is none of square, trapezoid, line, platoon, loop");
        planned.kind = *kind;
        const std::string units = field("units");
        if (units == "px")
            planned.units = Units::Pixels;
        else if (units == "min_m")
            planned.units = Units::MinutesMetres;
        else
            return bad(line, "units '" + units + "' are neither px nor min_m");
        const bool twoPoints = *kind == RegionKind::Square || *kind == RegionKind::Trapezoid ||
                               *kind == RegionKind::Line;
        // The names are tested in this order and the first bad one is reported.
        std::vector<std::string_view> needed = {"x1", "y1"};
        if (twoPoints) needed.insert(needed.end(), {"x2", "y2"});
        if (*kind == RegionKind::Trapezoid) needed.push_back("x3");
        for (std::string_view name : needed)
            if (!number(name))
                return bad(line, std::string(name) + " '" + field(name) + "' is not a number");
        // The loop above has parsed these fields, so the optionals hold a number. Adding a
        // coordinate here means adding it to `needed` too.
        planned.x1 = *number("x1");
        planned.y1 = *number("y1");
        // For platoons and loops x2 and y2 stay 0, and whatever the file holds there is not read.
        if (twoPoints) {
            planned.x2 = *number("x2");
            planned.y2 = *number("y2");
        }
        // Set for each trapezoid and for no other kind; the trapezoid measurement dereferences it
        // without a test.
        if (*kind == RegionKind::Trapezoid) planned.x3 = number("x3");
        if (const auto why = readOptions(field("options"), planned.options)) return bad(line, *why);
        // Can only be judged once both kind and options are known. The other options are accepted
        // on each kind, even where the measurement does not read them.
        if (*kind != RegionKind::Platoon &&
            (planned.options.waveKmh || planned.options.estimateWave))
            return bad(line, "option wave is for platoon regions: a " + field("kind") +
                                 " does not use the wave speed");
        measurements.push_back(planned);
    }
    // A file with a header alone is refused, since a run on it would measure nothing.
    if (measurements.empty()) return bad(line, "no measurement follows the header");
    return {measurements, {}};
}

}  // namespace batch
