// SPDX-License-Identifier: MIT
// What the desktop window shows beyond the controls: which part of the lane images its image
// area shows, where the q-k diagrams may be dragged, and the results of the last line
// measured. Scripts leave it alone unless they scroll; the form's controls and places (HScroll3,
// VScroll4, the pictures' Left and Top) keep their own values beside it.
#pragma once

#include <optional>

namespace model {

// The image area's view onto the shown lane image, in screen pixels. col and row name the
// frame pixel at the area's top left corner; they are kept as asked and clamped to the shown
// picture where used, so a smaller picture in between (the zoom view) loses no place.
struct ImageView {
    int areaWidthPx = 0;
    int areaHeightPx = 0;
    int col = 0;
    int row = 0;
    // How far a q-k diagram may move from its home place, pixels, each way (set by the
    // window from the room around the home place).
    int diagramMinDx = -1000000, diagramMaxDx = 1000000;
    int diagramMinDy = -1000000, diagramMaxDy = 1000000;
};

// The last line measured: its speed (km/h), the vehicles crossing it, its duration (s) and
// the flow across it (veh/h).
struct LineResult {
    double speedKmh = 0;
    int count = 0;
    double durationSec = 0;
    double flowVehH = 0;
};

}  // namespace model
