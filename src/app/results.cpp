// SPDX-License-Identifier: MIT
#include "app/results.h"

#include "app/form.h"
#include "basic/numtext.h"

namespace app {

namespace {

// Builds the text rows of the results panel from values already kept in the form; nothing is
// measured or changed here. resultRows makes the area, line and batch rows, then slips the rows of
// exactRows in behind the first three. A missing value still gets its row, with a dash in place of
// the number, so the panel has the same rows in the same order in every state.
constexpr char kNone[] = "\u2014";

std::string fixed(const std::optional<double>& v, int decimals) {
    return v ? basic::formatFixed(*v, decimals) : std::string(kNone);
}
// A value with its bounds: "120.8 [116.2 – 125.8]".
std::string bounded(const std::optional<double>& v,
                    const std::optional<model::MeasurementMemory::Bounds>& b, int decimals) {
    // Bounds without a value give the dash alone; a value without bounds gives its plain number.
    if (!v || !b) return fixed(v, decimals);
    return basic::formatFixed(*v, decimals) + " [" + basic::formatFixed(b->low, decimals) +
           " \u2013 " + basic::formatFixed(b->high, decimals) + "]";
}

// The last area's values computed exactly from its lane's extracted paths, when it had them.
std::vector<ResultRow> exactRows(const Form& form) {
    const std::optional<extract::PathEdie>& exact = form.lanePaths.lastExact;
    const std::string none = kNone;
    return {
        {"Area", "v paths", exact && exact->v ? basic::formatFixed(*exact->v, 2) : none, "km/h"},
        {"Area", "k paths", exact && exact->k ? basic::formatFixed(*exact->k, 2) : none, "veh/km"},
        {"Area", "q paths", exact ? basic::formatFixed(exact->q, 1) : none, "veh/h"},
    };
}

}  // namespace

std::vector<ResultRow> resultRows(const Form& form) {
    // The q row shows lastQ only once lastV or lastK is set or the counter is above zero, and the
    // dash before that.
    const bool measured = form.lastV || form.lastK || form.measureCount > 0;
    const std::optional<double> q =
        measured ? std::optional<double>(form.lastQ) : std::optional<double>();
    const std::optional<LineResult>& line = form.lastLine;
    auto ofLine = [&](double LineResult::*field) {
        return line ? std::optional<double>((*line).*field) : std::optional<double>();
    };
    std::vector<ResultRow> rows{
        {"Area", "v", bounded(form.lastV, form.lastVBounds, 1), "km/h"},
        {"Area", "k", bounded(form.lastK, form.lastKBounds, 1), "veh/km"},
        {"Area", "q", bounded(q, form.lastQBounds, 1), "veh/h"},
        {"Line", "speed", fixed(ofLine(&LineResult::speedKmh), 2), "km/h"},
        {"Line", "count", line ? basic::formatFixed(line->count, 0) : std::string(kNone), "veh"},
        {"Line", "duration", fixed(ofLine(&LineResult::durationSec), 0), "s"},
        {"Line", "flow", fixed(ofLine(&LineResult::flowVehH), 1), "veh/h"},
        {"Batch", "series", basic::numberText(double(form.seriesNumber)), ""},
        {"Batch", "areas", basic::numberText(double(form.nAreas)), ""},
    };
    const std::vector<ResultRow> exact = exactRows(form);
    // Index 3 is the place behind v, k and q: the path rows take 3 to 5, and the line's speed
    // moves from 3 to 6. Another area row added in front of them has to raise this offset.
    rows.insert(rows.begin() + 3, exact.begin(), exact.end());
    return rows;
}

}  // namespace app
