// SPDX-License-Identifier: MIT
// Options > Cumulative Counts: the N-curves of the shown lane at one or two distances asked for
// in metres, drawn in a graph panel in place of its q-k diagram, told in the status area and
// written to "Counts_lane_<n>.csv" in the current folder.
#pragma once

#include <optional>
#include <string>

namespace app {
class Form;
}

namespace gestures {

// What the dialog's answer asks for: one distance or two (x1 < x2, metres), and the flow q0 of
// the oblique curve when given ("q0=1800", veh/h).
struct CountsRequest {
    double x1 = 0;
    std::optional<double> x2;
    std::optional<double> q0;
};
// "250", "100 480", "250 q0=1800": nullopt for anything else.
std::optional<CountsRequest> parseCountsRequest(const std::string& answer);

// Asks for the distances and counts. One line: N(t) (blue) and the oblique curve
// N(t) - q0 t, raised to start at 0 (red, right-hand scale), q0 as given or fitted to N(t).
// Two lines: N(t) at x1 (blue) and x2 (red), the vehicles between them and their travel times.
void mnuCumulativeCounts_Click(app::Form& form);

}  // namespace gestures
