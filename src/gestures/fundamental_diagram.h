// SPDX-License-Identifier: MIT
// Options > Fit Fundamental Diagram: the triangular fundamental diagram fitted to the points of
// the shown lane's q-k diagram, drawn over them, told in the status area and logged.
#pragma once

#include <optional>

#include "fit/triangle_fit.h"

namespace app {
class Form;
}

namespace gestures {

// What one fit gave: the lane (1-based) and the fitted diagram with its intervals.
struct FitRecord {
    int lane = 0;
    fit::TriangleFit fit;
};

// Fits the points of diagram picLg(ActivePic), draws the fit over them, writes its parameters
// to the status area and the marker line "**FUNDAMENTAL DIAGRAM:** ..." to Edie.txt. Without
// enough points nothing is drawn or logged and the note says why; the result is then empty.
std::optional<FitRecord> mnuFitFundamentalDiagram_Click(app::Form& form);

}  // namespace gestures
