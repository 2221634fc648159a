// SPDX-License-Identifier: MIT
#include "wave/tau_measure.h"

namespace wave::detail {

namespace {

using follow::isBackground;
using surface::Surface;

// From km/h to rows per column is 1000/60 * xf / tf.
constexpr double kMetresPerMinutePerKmh = 1000.0 / 60;
// The leader's speed is measured over the columns from 3 before to 3 after its point.
constexpr double kLeaderReach = 3;

}  // namespace

Cursor findFollower(const Surface& s, Cursor p, LineStep step) {
    Budget budget(kForwardBudget);
    while (isBackground(s, p.x, p.y) && budget.allows()) {
        p.x += step.dx;
        p.y += step.dy;
        budget.spend();
    }
    return p;
}

// Once the cursor waits below a trajectory the remaining rounds make no step.
Cursor findLeader(const Surface& s, Cursor p, LineStep step, double N, Budget& budget) {
    long steps = 0;
    const auto back = [&] {
        p.x -= step.dx;
        p.y -= step.dy;
        budget.spend();
        ++steps;
    };
    for (double j = 1; j <= N + 1; j += 1) {
        const long before = steps;
        while (!isBackground(s, p.x, p.y) && budget.allows()) back();
        while (isBackground(s, p.x, p.y) && isBackground(s, p.x, p.y, -1) && budget.allows())
            back();
        // A round without a step changes nothing, and neither would the rounds after it: a
        // large "vehs in platoon" would hold the window for as many empty rounds.
        if (steps == before) break;
    }
    back();  // onto the leader, untested
    return p;
}

double leaderSpeed(const Surface& s, Cursor q, const measure::Scales& scales, Budget& budget) {
    Cursor l1 = q;
    while (l1.x > q.x - kLeaderReach && budget.allows()) {
        l1 = follow::stepBackward(s, l1);
        budget.spend();
    }
    Cursor l2 = q;
    while (l2.x < q.x + kLeaderReach && budget.allows()) {
        l2 = follow::stepForward(s, l2);
        budget.spend();
    }
    if (l1.x == l2.x) return -1;
    return ((l1.y - l2.y) / (l2.x - l1.x)) / (kMetresPerMinutePerKmh * scales.xf / scales.tf);
}

Cursor advance(const Surface& s, Cursor h, double dtp, Budget& budget) {
    Cursor c = h;
    while (c.x < h.x + dtp && budget.allows()) {
        c = follow::stepForward(s, c);
        budget.spend();
    }
    return c;
}

}  // namespace wave::detail
