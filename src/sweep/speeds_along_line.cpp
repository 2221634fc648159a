// SPDX-License-Identifier: MIT
#include "sweep/speeds_along_line.h"

#include <string>

#include "basic/numtext.h"
#include "sweep/graph_panels.h"
#include "sweep/stats.h"
#include "sweep/sweep.h"

namespace sweep {

namespace {

constexpr double kInversionGuard = 1e-24;
constexpr double kPanelWidthPx = 180;

}  // namespace

void calc_speeds_along_line(app::Form& form, int index, int n, std::optional<double>& avgV,
                            std::optional<double>& hrmV) {
    if (n < 1) return;
    // Crossings are read from element 1, so element 0 does not count; an empty list gives -1,
    // which the second n < 1 test turns into an early return.
    const int available = static_cast<int>(form.crossPoints.size()) - 1;
    const int limit = available < kMaxLineVehicles ? available : kMaxLineVehicles;
    if (n > limit) {
        form.ui.status("The line crosses " + std::to_string(n) + " vehicles; the speeds are " +
                       "those of the first " + std::to_string(limit) + ".");
        n = limit;
        if (n < 1) return;
    }

    // Row 0 is never filled and stays 0, so vehicle i sits in row i and the last vehicle allowed
    // still fits.
    Table table(kMaxLineVehicles + 1, 3);
    float S1 = 0;
    double S2 = 0;
    std::string t;
    for (int i = 1; i <= n; ++i) {
        const app::CrossPoint cp = form.crossPoints[i];
        sweep_speed(form, cp.col, cp.row, index, cp.col + kSpeedReachPx, cp.row - kSpeedReachPx, t,
                    0);
        // The sweep leaves the mean over its whole stretch in form.lastSpeed, which the next sweep
        // overwrites, so it is read here.
        const float v = basic::toSingle(form.lastSpeed);
        table.at(i, 0) = static_cast<float>(i);
        table.at(i, 1) = v;
        table.at(i, 2) = 1;
        S1 += v;
        S2 += 1 / (v + kInversionGuard);
    }
    // Speeds of 40 and 60 give S2 = 0.041667 and so hrmV = 48, against avgV = 50.
    hrmV = n / S2;
    avgV = S1 / static_cast<float>(n);

    double xMax = -1, yMax = -1, zMax = -1;
    drawGraph(form, index, table, n, "veh #", "speed, kph", "", kPanelWidthPx, xMax, yMax, zMax, 0,
              1, 2);
}

}  // namespace sweep
