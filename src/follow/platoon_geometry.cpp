// SPDX-License-Identifier: MIT
#include "follow/platoon_geometry.h"

namespace follow {

namespace {

using surface::Surface;

// A walk along the wave line that counts its steps against the area's budget.
struct WaveWalk {
    const Surface& s;
    WaveStep step;
    double cx;
    double cy;
    int counter = 0;

    // The cursor pixel and the one below it are both road: the walk is between trajectories.
    bool inGap() const { return isBackground(s, cx, cy) && isBackground(s, cx, cy, 1); }
    bool budgetLeft() const { return counter < kPlatoonStepBudget; }
    void advance() {
        cx += step.dx;
        cy += step.dy;
        ++counter;
    }
    // Crosses n trajectories: each one a gap walked to its end, then the trajectory itself.
    void cross(double n) {
        for (int j = 0; j < n && budgetLeft();) {
            while (inGap() && budgetLeft()) advance();
            ++j;
            while (!inGap() && budgetLeft()) advance();
        }
    }
};

void storeCorner(measure::Quad& q, int i, double x, double y) {
    q.X[i] = basic::toSingle(x);
    q.Y[i] = basic::toSingle(y);
}

}  // namespace

double waveSlope(const measure::Scales& scales, double waveSpeedKmh) {
    return (-waveSpeedKmh) * 1000 / 60 * scales.xf / scales.tf;
}

WaveStep waveStep(const measure::Scales& scales, double waveSpeedKmh) {
    const double s = waveSlope(scales, waveSpeedKmh);
    return s <= 1 ? WaveStep{1, s} : WaveStep{1 / s, 1};
}

measure::Quad platoonArea(const Surface& s, Cursor start, WaveStep step,
                          const PlatoonParams& params) {
    measure::Quad q;
    WaveWalk walk{s, step, start.x, start.y};

    // Phase 1: along the wave line to a trajectory.
    while (walk.inGap() && walk.budgetLeft()) walk.advance();
    storeCorner(q, 0, walk.cx - 2, walk.cy - 2);

    // Phase 2: back along that trajectory, row by row from the start row.
    double k = 0;
    double r = start.y;
    const double lastRow = start.y + params.H;
    for (bool stopped = false; !stopped && r <= lastRow;) {
        while (!isBackground(s, walk.cx, r)) {
            walk.cx -= walk.step.dx;
            k += 1;
            if (k > params.W) {
                stopped = true;
                break;
            }
        }
        if (!stopped) r += 1;
    }
    walk.cy = r;
    storeCorner(q, 1, walk.cx - 2, walk.cy - 2);

    // Phase 3: across N trajectories from the end of phase 2.
    walk.cross(params.N);
    storeCorner(q, 2, walk.cx + 2, walk.cy + 2);

    // Phase 4: across N trajectories from corner 1 as stored, on the same budget.
    walk.cx = q.X[0];
    walk.cy = q.Y[0];
    walk.cross(params.N);
    storeCorner(q, 3, walk.cx + 2, walk.cy + 2);
    return q;
}

Cursor leaveTrajectoryDownwards(const Surface& s, Cursor c, int limit) {
    for (int m = 0; !isBackground(s, c.x, c.y) && m < limit; ++m) c.y += 1;
    return c;
}

Cursor walkToFollower(const Surface& s, Cursor c, WaveStep step, int limit) {
    for (int m = 0; m < limit && isBackground(s, c.x, c.y) && isBackground(s, c.x, c.y, 1); ++m) {
        c.x += step.dx;
        c.y += step.dy;
    }
    if (isBackground(s, c.x, c.y) && !isBackground(s, c.x, c.y, 1)) c.y = rowBelow(c.y);
    return c;
}

}  // namespace follow
