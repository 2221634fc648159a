// SPDX-License-Identifier: MIT
// One measurement as a row of the results table: what was measured where, its numbers, and
// whether it was logged. The same row goes to Edie.csv beside the measurement log and to the
// table of `kymolane measure`.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/quad.h"
#include "model/scales.h"

namespace results {

enum class Kind {
    Square,
    Trapezoid,
    Line,
    PlatoonArea,
    LoopInterval,
    EtaRecord,
    SpacingRecord,
    WaveFit,             // the congestion wave's speed estimated from the stopped vehicles
    FundamentalDiagram,  // the triangular fundamental diagram fitted to a lane's q-k points
};
// "square", "trapezoid", "line", "platoon area", "loop interval", "eta record",
// "spacing record", "wave fit", "fundamental diagram".
std::string_view kindName(Kind kind);
std::optional<Kind> kindByName(std::string_view name);

enum class Status {
    Logged,         // written to the log (and plotted)
    OutsideLimits,  // measured, but outside the log's limits: neither logged nor plotted
    NotLogged,      // measured, not logged for the reason given (no flow limit, no log open)
    Measured,       // measured; its kind has no record in the log (a line)
    Refused,        // not measured, for the reason given
};
// "logged", "not logged: outside limits", "not logged", "measured", "refused".
std::string_view statusName(Status status);

// A corner of a region, or an end of a line: in lane-image pixels, and in minutes from the
// image's left edge and metres along the road by the set's scales.
struct Corner {
    double colPx = 0;
    double rowPx = 0;
    double timeMin = 0;
    double distanceM = 0;
};
// The corners P1..P4 of a region (or the ends of a segment, `count` of them) with the scales.
std::vector<Corner> cornersOf(const measure::Quad& region, const measure::Scales& scales,
                              int count = 4);

struct ResultRow {
    std::string time;         // UTC, "2026-12-22T09:41:07.123Z"
    std::string set;          // the list file (or single bitmap) of the image set
    std::optional<int> lane;  // 1-based lane image number
    Kind kind = Kind::Square;
    std::optional<int> series;  // the batch's series number (platoon and loop batches)
    std::optional<int> area;    // the area's place in its batch, from 1
    std::vector<Corner> corners;
    std::optional<int> count;        // crossings counted (a line: trajectories crossing it)
    std::optional<double> tdtVehKm;  // total distance travelled, veh km
    std::optional<double> ttsVehH;   // total time spent, veh h
    std::optional<double> qVehH, kVehKm, vKmH;
    // The bounds of q, k and v, and their values from extracted trajectories, where known.
    std::optional<double> qLow, qHigh, kLow, kHigh, vLow, vHigh;
    std::optional<double> qExact, kExact, vExact;
    // A line: its own speed and the time it spans.
    std::optional<double> lineSpeedKmH, lineDurationS;
    // Eta and spacing records: the record's time, tau, d and the leader's speed.
    std::optional<double> recordTimeS, tauS, dM, leaderSpeedKmH;
    // Their bounds from the pixel quantisation of the record's two points.
    std::optional<double> tauLowS, tauHighS, dLowM, dHighM;
    // A wave fit: the wave speed and its 95 % interval. A fundamental diagram: the congested
    // branch's wave speed with its interval and the jam density (q, k and v hold the capacity,
    // the critical density and the free-flow speed, the low and high columns their 95 %
    // intervals).
    std::optional<double> waveSpeedKmH, waveLowKmH, waveHighKmH, jamDensityVehKm;
    Status status = Status::Logged;
    std::string reason;  // why not logged, or why refused
};

// The UTC time as the rows write it, to the millisecond.
std::string timeStamp(std::chrono::system_clock::time_point when);

// The column names in order, and a row's fields in the same order.
const std::vector<std::string>& columnNames();
std::vector<std::string> rowFields(const ResultRow& row);

}  // namespace results
