// SPDX-License-Identifier: MIT
#include "follow/stepping.h"

namespace follow {

namespace {

// `dir` is +1 forward in time, -1 backward: the backward step is the forward one mirrored
// through the cursor.
void step(app::Form& form, int index, double& x, double& y, surface::Colour clr, double dir) {
    if (!form.hasSlot(index)) return;
    surface::Surface& s = *form.pic[index];
    if (!isBackground(s, x + dir, y)) {
        x += dir;
    } else if (!isBackground(s, x + dir, y - dir)) {
        x += dir;
        y -= dir;
    } else if (!isBackground(s, x, y - dir)) {
        y -= dir;
    }
    if (clr != kNoPaint) s.pset(x, y, clr);
}

}  // namespace

void avanza(app::Form& form, int index, double& x, double& y, surface::Colour clr) {
    step(form, index, x, y, clr, 1);
}

void avanza_patras(app::Form& form, int index, double& x, double& y, surface::Colour clr) {
    step(form, index, x, y, clr, -1);
}

}  // namespace follow
