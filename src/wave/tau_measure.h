// SPDX-License-Identifier: MIT
// A tau series measured on a lane image: from a start point, along a measuring line forward
// to the follower and back to its leader, then along the follower to the next measurement.
// The series reads the picture only; the follower-leader segments, which later measurements
// of the same series read as trajectories, are drawn by the caller's segment sink.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "follow/cursor.h"
#include "model/scales.h"
#include "surface/surface.h"

namespace wave {

using follow::Cursor;

// Step budgets of one measurement: the forward walk to the follower has one, the backward
// walk to the leader, the two leader-speed walks and the advance along the follower share the
// other.
inline constexpr int kForwardBudget = 1000;
inline constexpr int kSharedBudget = 1000;
// The result table has rows 1..200.
inline constexpr int kMaxMeasurements = 200;
// A leader point above this row ends the series.
inline constexpr double kTopRows = 10;

struct TauSettings {
    double M;     // measurements, at most kMaxMeasurements
    double dtp;   // pixel columns between measurements along the follower
    double N;     // trajectory edges crossed by the backward walk, less one
    double zoom;  // the zoom factor on the zoom view, else 1
};

// One measurement of a series.
struct TauRecord {
    Cursor follower;     // H, where the forward walk met the follower
    Cursor leader;       // Q, where the backward walk met the leader
    double timeS;        // H's time from the picture's left edge, s
    double sinceFirstS;  // H's time after the series' first follower point, s
    double tau;          // H's time after Q's, s
    double d;            // the spacing from H to Q, m
    double vLeader;      // the leader's speed at Q, km/h
    bool measurable;     // k and q have values (tau is not 0, v and w are not both 0)
    double k;            // veh/km
    double q;            // veh/h
    Cursor advancedTo;   // along the follower from H: the next measurement's start
};

struct TauSeries {
    std::vector<TauRecord> records;
    double xh1;            // the column of the first follower point (the start's without one)
    double lastFollowerX;  // the column the series reached last along the follower
    Cursor end;            // the last record's advancedTo, the start without a record
};

namespace detail {

// One forward step along the measuring line of slope w (rows per column), later in time: one
// row and 1/w columns on a line steeper than one row per column, else one column and w rows.
struct LineStep {
    double dx;
    double dy;
};
inline LineStep lineStep(double w) {
    if (w > 1) return {1 / w, 1};
    return {1, w};
}

// A walk's step count against its budget.
class Budget {
public:
    explicit Budget(int limit) : m_limit(limit) {}
    bool allows() const { return m_used < m_limit; }
    void spend() { ++m_used; }

private:
    int m_limit;
    int m_used = 0;
};

// The follower: down the line from the start to the first trajectory pixel, the start itself
// when it is one.
Cursor findFollower(const surface::Surface& s, Cursor p, LineStep step);
// The leader: up the line from the start, N + 1 times off a trajectory and on through the
// background until a trajectory lies just above the cursor, then one step onto it.
Cursor findLeader(const surface::Surface& s, Cursor p, LineStep step, double N, Budget& budget);
// The leader's speed in km/h (positive forward) from the points 3 columns before and after
// its point Q; -1 when both walks end in the same column.
double leaderSpeed(const surface::Surface& s, Cursor q, const measure::Scales& scales,
                   Budget& budget);
// Along the follower from H until dtp columns later, or as far as the budget goes.
Cursor advance(const surface::Surface& s, Cursor h, double dtp, Budget& budget);

// The constants of the density: 150 veh/km at a tau of 1.5 s.
inline constexpr double kDensityAtTau = 150;
inline constexpr double kTauOfDensity = 1.5;

}  // namespace detail

// The series from `start` along the line of slope w (rows per column): at most set.M
// measurements, each dtp columns along the follower after the one before. It ends early at a
// leader point in the top kTopRows rows or a leader speed that cannot be measured (-1). The
// leader speed of each record is its v: k = 150 (-w) / (v - w) / (tau / 1.5), q = v k, w being
// the wave speed in km/h. `segment(h, q)` is called with each record's follower and leader
// points once the record stands, before its advance, so that the walks after it see what it
// draws.
template <class Segment>
TauSeries measureTauSeries(const surface::Surface& s, Cursor start, double w,
                           const TauSettings& set, const measure::Scales& scales,
                           double waveSpeedKmh, Segment&& segment) {
    using namespace detail;
    const LineStep step = lineStep(w);
    // Column and row differences in seconds and metres, 15 being windowUnitsPerPixel.
    const auto seconds = [&](double columns) { return columns * 15 / scales.tf / set.zoom * 60; };
    const auto metres = [&](double rows) { return rows * 15 / scales.xf / set.zoom; };

    TauSeries out{{}, start.x, start.x, start};
    out.records.reserve(static_cast<std::size_t>(
        std::clamp(std::floor(set.M), 0.0, static_cast<double>(kMaxMeasurements))));
    for (int i = 1; i <= set.M; ++i) {
        const Cursor h = findFollower(s, out.end, step);
        if (i == 1) out.xh1 = h.x;
        out.lastFollowerX = h.x;
        Budget budget(kSharedBudget);
        const Cursor q = findLeader(s, out.end, step, set.N, budget);
        const double d = metres(h.y - q.y);
        const double tau = seconds(h.x - q.x);
        if (q.y < kTopRows) break;

        // v, the speed that turns tau into k and q and whose sign decides whether the record
        // stands, is the record's own leader speed, measured at this very leader point: -1
        // exactly when it cannot be measured, which ends the series.
        const double v = leaderSpeed(s, q, scales, budget);
        if (v < 0) break;

        segment(h, q);
        const double k =
            kDensityAtTau * (-waveSpeedKmh) / (v - waveSpeedKmh) / (tau / kTauOfDensity);
        const double flow = v * k;
        // A zero tau, or a standing leader on a horizontal wave line (v = w = 0), gives no
        // density: the record has no k and q, as a measurement with no value has none.
        const bool measurable = std::isfinite(k) && std::isfinite(flow);
        const Cursor c = advance(s, h, set.dtp, budget);
        out.records.push_back(
            {h, q, seconds(h.x), seconds(h.x - out.xh1), tau, d, v, measurable, k, flow, c});
        out.end = c;
        out.lastFollowerX = c.x;
    }
    return out;
}

}  // namespace wave
