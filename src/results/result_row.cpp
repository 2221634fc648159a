// SPDX-License-Identifier: MIT
#include "results/result_row.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

#include "results/csv.h"

namespace results {

namespace {

// Turns a ResultRow into the text fields of the results table. columnNames and rowFields spell out
// the same order separately, so a column added to one must go in at the same place in the other.
// Missing values become empty fields, which keeps every row at 53 fields, one per heading. Kind
// names come from a single table read in both directions, so what kindName writes, kindByName
// reads back.
constexpr std::array<std::pair<Kind, std::string_view>, 9> kKinds = {{
    {Kind::Square, "square"},
    {Kind::Trapezoid, "trapezoid"},
    {Kind::Line, "line"},
    {Kind::PlatoonArea, "platoon area"},
    {Kind::LoopInterval, "loop interval"},
    {Kind::EtaRecord, "eta record"},
    {Kind::SpacingRecord, "spacing record"},
    {Kind::WaveFit, "wave fit"},
    {Kind::FundamentalDiagram, "fundamental diagram"},
}};

// Sets the corner columns for headings and rows alike: 4 corners with 4 values each make 16,
// whatever the region.
constexpr int kCorners = 4;

std::string integer(const std::optional<int>& v) {
    return v ? std::to_string(*v) : std::string();
}

}  // namespace

// A kind without an entry in kKinds gets an empty name, so a new Kind needs a line there and a
// larger array size. The views point at string literals and stay valid.
std::string_view kindName(Kind kind) {
    for (const auto& [k, name] : kKinds)
        if (k == kind) return name;
    return {};
}

// The match is exact, including case and spaces: "wave fit" is found, "Wave Fit" gives nullopt.
std::optional<Kind> kindByName(std::string_view name) {
    for (const auto& [k, n] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view statusName(Status status) {
    switch (status) {
        case Status::Logged:
            return "logged";
        case Status::OutsideLimits:
            return "not logged: outside limits";
        case Status::NotLogged:
            return "not logged";
        case Status::Measured:
            return "measured";
        case Status::Refused:
            return "refused";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, a compiler
    // can warn when a new Status lacks a case.
    return {};
}

// Pixels are kept as they are and also converted, columns to minutes and rows to metres. A count
// above 4 is cut to 4 and one of 0 or less gives no corners.
std::vector<Corner> cornersOf(const measure::Quad& region, const measure::Scales& scales,
                              int count) {
    std::vector<Corner> corners;
    for (int i = 0; i < count && i < kCorners; ++i) {
        const double col = region.X[i], row = region.Y[i];
        corners.push_back({col, row, scales.timeOfColumnMin(col), scales.distanceOfRow(row)});
    }
    return corners;
}

std::string timeStamp(std::chrono::system_clock::time_point when) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // Splits the milliseconds since the epoch into whole seconds for the calendar and a remainder
    // for the fraction: 1007 ms becomes 1 s and ".007Z", the zeros coming from %03d.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // Fills the local tm instead of the static one that gmtime shares between callers.
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(ms % 1000));
    return std::string(text, n) + millis;
}

const std::vector<std::string>& columnNames() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"time", "set", "lane", "kind", "series", "area"};
        // All four values of one corner come before the next corner, p1_col_px to p1_distance_m
        // and then p2_col_px, as the corner loop of rowFields emits them.
        for (int i = 1; i <= kCorners; ++i)
            for (const char* what : {"_col_px", "_row_px", "_time_min", "_distance_m"})
                n.push_back("p" + std::to_string(i) + what);
        for (const char* name : {"count",
                                 "tdt_veh_km",
                                 "tts_veh_h",
                                 "q_veh_h",
                                 "k_veh_km",
                                 "v_km_h",
                                 "q_low",
                                 "q_high",
                                 "k_low",
                                 "k_high",
                                 "v_low",
                                 "v_high",
                                 "q_exact",
                                 "k_exact",
                                 "v_exact",
                                 "line_speed_km_h",
                                 "line_duration_s",
                                 "record_time_s",
                                 "tau_s",
                                 "d_m",
                                 "tau_low_s",
                                 "tau_high_s",
                                 "d_low_m",
                                 "d_high_m",
                                 "leader_speed_km_h",
                                 "wave_speed_km_h",
                                 "wave_speed_low_km_h",
                                 "wave_speed_high_km_h",
                                 "jam_density_veh_km",
                                 "status",
                                 "reason"})
            n.emplace_back(name);
        return n;
    }();
    return names;
}

std::vector<std::string> rowFields(const ResultRow& r) {
    std::vector<std::string> f = {
        r.time,         r.set, integer(r.lane), std::string(kindName(r.kind)), integer(r.series),
        integer(r.area)};
    for (int i = 0; i < kCorners; ++i) {
        if (i < static_cast<int>(r.corners.size())) {
            const Corner& c = r.corners[i];
            for (double v : {c.colPx, c.rowPx, c.timeMin, c.distanceM}) f.push_back(csvNumber(v));
        } else {
            // Four blanks stand in for each absent corner. A line with two ends leaves p3 and p4
            // empty, and count is still the 23rd field, after 6 leading and 16 corner fields.
            f.insert(f.end(), 4, std::string());
        }
    }
    f.push_back(integer(r.count));
    // These 28 values must follow the headings from tdt_veh_km to jam_density_veh_km one for one;
    // all are optional doubles, so the compiler would not notice two of them swapped.
    for (const auto* v : {&r.tdtVehKm,     &r.ttsVehH,    &r.qVehH,        &r.kVehKm,
                          &r.vKmH,         &r.qLow,       &r.qHigh,        &r.kLow,
                          &r.kHigh,        &r.vLow,       &r.vHigh,        &r.qExact,
                          &r.kExact,       &r.vExact,     &r.lineSpeedKmH, &r.lineDurationS,
                          &r.recordTimeS,  &r.tauS,       &r.dM,           &r.tauLowS,
                          &r.tauHighS,     &r.dLowM,      &r.dHighM,       &r.leaderSpeedKmH,
                          &r.waveSpeedKmH, &r.waveLowKmH, &r.waveHighKmH,  &r.jamDensityVehKm})
        f.push_back(csvNumber(*v));
    f.emplace_back(statusName(r.status));
    // Goes in unquoted like the other fields; a reason with a comma relies on csvLine to quote it.
    f.push_back(r.reason);
    return f;
}

}  // namespace results
