// SPDX-License-Identifier: MIT
#include "app/results.h"

#include "app/form.h"
#include "basic/numtext.h"

namespace app {

namespace {

constexpr char kNone[] = "\u2014";

std::string fixed(const std::optional<double>& v, int decimals) {
    return v ? basic::formatFixed(*v, decimals) : std::string(kNone);
}

}  // namespace

std::vector<ResultRow> resultRows(const Form& form) {
    const bool measured = form.lastV || form.lastK || form.measureCount > 0;
    const std::optional<double> q =
        measured ? std::optional<double>(form.lastQ) : std::optional<double>();
    const std::optional<LineResult>& line = form.lastLine;
    auto ofLine = [&](double LineResult::*field) {
        return line ? std::optional<double>((*line).*field) : std::optional<double>();
    };
    const std::optional<double> count =
        line ? std::optional<double>(line->count) : std::optional<double>();
    return {
        {"Area", "v", fixed(form.lastV, 1), "km/h"},
        {"Area", "k", fixed(form.lastK, 1), "veh/km"},
        {"Area", "q", fixed(q, 1), "veh/h"},
        {"Line", "speed", fixed(ofLine(&LineResult::speedKmh), 2), "km/h"},
        {"Line", "count", fixed(count, 0), "veh"},
        {"Line", "duration", fixed(ofLine(&LineResult::durationSec), 0), "s"},
        {"Line", "flow", fixed(ofLine(&LineResult::flowVehH), 1), "veh/h"},
        {"Batch", "series", basic::numberText(double(form.seriesNumber)), ""},
        {"Batch", "areas", basic::numberText(double(form.nAreas)), ""},
    };
}

}  // namespace app
