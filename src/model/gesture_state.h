// SPDX-License-Identifier: MIT
// Where a gesture on the lane images stands between its press and its release.
#pragma once

namespace model {

struct GestureState {
    // ---- Settings given at start-up or by INI.
    bool XY2ok = false;  // true only between the two stages of a Trapezoid

    // ---- Gestures on the lane images.
    bool gestureOn = false;
};

}  // namespace model
