// SPDX-License-Identifier: MIT
#include "follow/loop_intervals.h"

#include "basic/numtext.h"

namespace follow {

std::array<measure::Quad, kLoopIntervals> loopIntervals(double x, double y, double dtp,
                                                        double dxp) {
    using basic::toSingle;
    const float top = toSingle(y);
    const float bottom = toSingle(top + dxp);
    // Set back by dtp so the loop's first advance lands on x + 1: x = 100, dtp = 10 gives left 90,
    // then 101 to 111, 112 to 122.
    float left = toSingle(x - dtp);
    std::array<measure::Quad, kLoopIntervals> out{};
    for (measure::Quad& q : out) {
        left = toSingle(left + dtp + 1);
        const float right = toSingle(left + dtp);
        // Corner order, shared with Y: top left, bottom left, bottom right, top right.
        q.X = {left, left, right, right};
        q.Y = {top, bottom, bottom, top};
    }
    return out;
}

}  // namespace follow
