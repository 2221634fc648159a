// SPDX-License-Identifier: MIT
#include "gestures/speeds_along_line.h"

#include <span>
#include <string>
#include <vector>

#include "app/form.h"
#include "basic/numtext.h"
#include "gestures/sweep.h"
#include "qk/graph_panels.h"
#include "sweep/stats.h"

namespace gestures {

using sweep::kMaxLineVehicles;
using sweep::lineVehicles;
using sweep::withMeans;

using qk::drawGraph;
using sweep::LineSpeeds;
using sweep::LineVehicles;
using sweep::speedsAlongLine;
using sweep::Table;

namespace {

// Measures the speeds of the vehicles that a drawn line crosses and plots them against the vehicle
// number. calc_speeds_along_line first limits n, then takes the speeds from speedsAlongLine on the
// slot's picture or, without a slot, from refusedSweeps. Both give a LineSpeeds, so the means and
// the graph are filled the same way. form.lastSpeed supplies the fallback speed and is updated by
// a measured run.
constexpr double kPanelWidthPx = 180;

// The speeds when image `index` has no lane image: each sweep is refused with its note and
// every vehicle keeps the speed left by the last sweep.
LineSpeeds refusedSweeps(app::Form& form, int index, int n) {
    for (int i = 1; i <= n; ++i) sweptImage(form, index);
    return withMeans(std::vector<float>(n, basic::toSingle(form.lastSpeed)));
}

}  // namespace

void calc_speeds_along_line(app::Form& form, int index, int n, std::optional<double>& avgV,
                            std::optional<double>& hrmV) {
    if (n < 1) return;
    // Crossings are used from element 1 on, so the list holds size - 1 of them: 13 elements mean
    // 12 vehicles.
    const LineVehicles vehicles = lineVehicles(n, static_cast<int>(form.crossPoints.size()) - 1);
    if (vehicles.cut)
        form.ui.status("The line crosses " + std::to_string(n) + " vehicles; the speeds are " +
                       "those of the first " + std::to_string(vehicles.measured) + ".");
    n = vehicles.measured;
    // Tested again because the limit can leave no vehicle, and back() below needs at least one
    // speed; avgV and hrmV then stay as the caller passed them.
    if (n < 1) return;

    LineSpeeds speeds;
    if (index < 0 || !form.hasSlot(index)) {
        speeds = refusedSweeps(form, index, n);
    } else {
        surface::Surface& pic = *form.pic[index];
        const int interval = samplingInterval(form);
        speeds = speedsAlongLine(
            pic, std::span<const measure::Crossing>(form.crossPoints).subspan(1, n), interval, form,
            [&pic](double x, double y, surface::Colour c) { pic.pset(x, y, c); });
        form.lastSpeed = speeds.speeds.back();
    }
    hrmV = speeds.hrmV;
    avgV = speeds.avgV;

    Table table(kMaxLineVehicles + 1, 3);
    for (int i = 1; i <= n; ++i) {
        // Table rows run from 1 to n but the speeds count from 0, so vehicle 1 takes speeds[0].
        table.at(i, 0) = static_cast<float>(i);
        table.at(i, 1) = speeds.speeds[i - 1];
        table.at(i, 2) = 1;
    }
    double xMax = -1, yMax = -1, zMax = -1;
    drawGraph(form, index, table, n, "veh #", "speed, kph", "", kPanelWidthPx, xMax, yMax, zMax, 0,
              1, 2);
}

}  // namespace gestures
