// SPDX-License-Identifier: MIT
// A cursor on a trajectory line of a lane image and its one-pixel steps: forward in time and
// backward. A step only reads the picture; whoever paints the path paints it after the step.
#pragma once

#include "basic/numtext.h"
#include "surface/surface.h"

namespace follow {

// A position on a lane image, in the picture's coordinates; fractional positions stay so.
struct Cursor {
    double x;
    double y;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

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

namespace detail {
// `dir` is +1 forward in time, -1 backward: the backward step is the forward one mirrored
// through the cursor.
inline Cursor step(const surface::Surface& s, Cursor c, double dir) {
    if (!isBackground(s, c.x + dir, c.y)) {
        c.x += dir;
    } else if (!isBackground(s, c.x + dir, c.y - dir)) {
        c.x += dir;
        c.y -= dir;
    } else if (!isBackground(s, c.x, c.y - dir)) {
        c.y -= dir;
    }
    return c;
}
}  // namespace detail

// One step forward in time: the first trajectory pixel of (x + 1, y), (x + 1, y - 1),
// (x, y - 1); with none the cursor stays. The step adds exactly 1 to the coordinates it moves.
inline Cursor stepForward(const surface::Surface& s, Cursor c) {
    return detail::step(s, c, 1);
}
// The mirror step backward in time, over (x - 1, y), (x - 1, y + 1), (x, y + 1).
inline Cursor stepBackward(const surface::Surface& s, Cursor c) {
    return detail::step(s, c, -1);
}

}  // namespace follow
