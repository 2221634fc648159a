// SPDX-License-Identifier: MIT
#include "gestures/stepping.h"

#include "app/form.h"

namespace gestures {

using follow::Cursor;

namespace {

// Moves a cursor one step along a trajectory and paints the pixel it ends on when asked. Both
// public functions share step and differ only in dir; x and y are updated in place, so repeated
// calls walk on.
void step(app::Form& form, int index, double& x, double& y, surface::Colour clr, double dir) {
    if (!form.hasSlot(index)) return;
    surface::Surface& s = *form.pic[index];
    const Cursor c = follow::detail::step(s, {x, y}, dir);
    x = c.x;
    y = c.y;
    if (clr != kNoPaint) s.pset(x, y, clr);
}

}  // namespace

void avanza(app::Form& form, int index, double& x, double& y, surface::Colour clr) {
    step(form, index, x, y, clr, 1);
}

void avanza_patras(app::Form& form, int index, double& x, double& y, surface::Colour clr) {
    step(form, index, x, y, clr, -1);
}

}  // namespace gestures
