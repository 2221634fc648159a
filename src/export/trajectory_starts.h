// SPDX-License-Identifier: MIT
// What the exports share: the lane image a command works on, and the walk along the bottom
// edge of a box that finds where each trajectory enters it.
#pragma once

#include <algorithm>
#include <string>

#include "app/form_fwd.h"

namespace exporting {

// The lane image with region corners that a command acts on, its drawing cleared and set to
// copy mode (a Square gesture leaves it inverting, which would erase what the command traces),
// or nullptr after telling the user why there is none.
surface::Surface* commandImage(app::Form& form, int index, const std::string& command);

// The box spanned by two corners (in any order): columns xStart..xEnd, bottom row yRow and
// top row yTop.
struct BottomEdge {
    double xStart, xEnd, yRow, yTop;
};
inline BottomEdge spannedBy(double Xa, double Ya, double Xb, double Yb) {
    return {std::min(Xa, Xb), std::max(Xa, Xb), std::max(Ya, Yb), std::min(Ya, Yb)};
}

// Calls start(x) for each trajectory met walking right along the bottom row from xStart: the
// walk skips background to the next trajectory pixel, hands it over, and goes on 2 columns
// further (so a run of three or more pixels is met again). It ends when it reaches xEnd on
// background, or when start returns false. Only the part of the edge over the picture is
// walked, and nothing when the edge's row lies outside it (on the frame's border, say):
// outside every pixel reads as ink, which would start a trace every second column.
template <class Start>
void forEachStart(const surface::Surface& pic, const BottomEdge& box, Start start) {
    if (!pic.rowInside(box.yRow)) return;
    const double xEnd = std::min(box.xEnd, pic.fromPixels(pic.clientWidth() - 1));
    double x = std::max(box.xStart, 0.0);
    while (x < xEnd) {
        while (!pic.inkAt(x, box.yRow) && x < xEnd) x += 1;
        if (!pic.inkAt(x, box.yRow)) return;
        if (!start(x)) return;
        x += 2;
    }
}

}  // namespace exporting
