// SPDX-License-Identifier: MIT
// One-pixel steps of a cursor along a trajectory line of a lane image: `avanza` forward in
// time, `avanza_patras` backward. The callers bound their loops of steps themselves.
#pragma once

#include "app/form.h"
#include "basic/numtext.h"
#include "surface/surface.h"

namespace follow {

// The paint colour that paints nothing.
inline constexpr surface::Colour kNoPaint = -1;

// Road without a vehicle, by the picture's ink rule; outside the picture is trajectory. With
// `rowsDown`, the pixel that many rows below the one (x, y) denotes (above
// when negative): the second pixel of a two-pixel probe.
inline bool isBackground(const surface::Surface& s, double x, double y, int rowsDown = 0) {
    return !s.inkAt(x, y, rowsDown);
}

// A row coordinate moved onto the pixel directly below the one y denotes: y + 1, except at a
// tie (y = i + 0.5 denotes the even one of i and i + 1, and so may y + 1) where it is the
// centre of that pixel.
inline double rowBelow(double y) {
    const double below = basic::roundHalfEven(y) + 1;
    return basic::roundHalfEven(y + 1) == below ? y + 1 : below;
}

// avanza: one step forward in time from the cursor (x, y) of pic(index), in pixels. The first
// trajectory pixel of (x + 1, y), (x + 1, y - 1), (x, y - 1) becomes the cursor; with none the
// cursor stays. The step adds exactly 1 to the coordinates it moves, so a fractional cursor
// stays fractional. Then, unless `clr` is kNoPaint, the pixel at the cursor is set to `clr` on
// the drawing layer (in the picture's drawing mode). An image without a slot is not touched.
void avanza(app::Form& form, int index, double& x, double& y, surface::Colour clr);
// avanza_patras: the mirror step backward in time, over (x - 1, y), (x - 1, y + 1), (x, y + 1).
void avanza_patras(app::Form& form, int index, double& x, double& y, surface::Colour clr);

}  // namespace follow
