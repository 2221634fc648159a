// SPDX-License-Identifier: MIT
#include "measure/crossing.h"

#include <algorithm>
#include <cmath>

#include "app/modes.h"

namespace measure {

namespace {

// The cursor, its step and the segment's end are single precision, like the corners they come
// from: a walk advances in the same float steps whoever calls it.
struct Walk {
    const surface::Surface& pic;
    float x, y;
    float dx, dy;
    float xEnd, yEnd;
    int m = 0;

    bool within() const { return x <= xEnd && y <= yEnd; }
    // The two-pixel probe: the cursor pixel and the one directly below it. Outside the picture
    // every pixel is ink, so leaving the picture reads as a trajectory.
    bool blank() const { return !pic.inkAt(x, y) && !pic.inkAt(x, y, 1); }
    void step() {
        x += dx;
        y += dy;
        ++m;
    }
};

// The step limit of a walk from (xa, ya) to (xb, yb) with steps (dx, dy): kStepLimit, or for a
// longer segment its length in steps along the longer axis with room to spare, so the walk
// reaches the end. A segment that fits the old limit keeps it, and with it its counts.
int sideStepLimit(float xa, float ya, float xb, float yb, float dx, float dy) {
    const double along = dx >= dy ? static_cast<double>(xb) - xa : static_cast<double>(yb) - ya;
    const double steps = along / std::max(dx, dy);
    if (!(steps + 2 > kStepLimit)) return kStepLimit;  // also NaN
    if (steps + 2 >= kMaxStepLimit) return kMaxStepLimit;
    return static_cast<int>(std::ceil(steps)) + 2;
}

void record(app::Form& form, float x, float y, double& Sx, double& St, int& n) {
    Sx += y;
    St += x;
    ++n;
    // Entries 1..200 are the list's usual room; a longer count gets a longer list, so every
    // reader of entries 1..n finds its crossings.
    if (n >= static_cast<int>(form.crossPoints.size()))
        form.crossPoints.resize(std::max<std::size_t>(form.crossPoints.size() * 2, n + 1));
    form.crossPoints[n] = app::CrossPoint{x, y};
}

}  // namespace

void CUENTA(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx, double& St,
            int& n, int index) {
    SideEnds ends;
    countSide(form, Xa, Ya, Xb, Yb, Sx, St, n, index, ends);
}

void countSide(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx, double& St,
               int& n, int index, SideEnds& ends) {
    ends.startsInRun = false;
    ends.endsInRun = false;
    if (!form.hasSlot(index)) return;

    const float tolerance = app::isMode(form, app::MenuId::mnuLine) ? kLineSnapPx : 0.0f;
    float dx, dy;
    if (std::fabs(Xb - Xa) <= tolerance) {
        Xb = Xa;
        dx = 0;
        dy = 1;
    } else if (std::fabs(Yb - Ya) <= tolerance) {
        Yb = Ya;
        dx = 1;
        dy = 0;
    } else {
        const float r = std::fabs((Yb - Ya) / (Xb - Xa));
        if (r <= 1) {
            dx = 1;
            dy = r;
        } else {
            dx = 1 / r;
            dy = 1;
        }
    }

    Walk w{*form.pic[index], Xa, Ya, dx, dy, Xb, Yb};
    const int limit = sideStepLimit(Xa, Ya, Xb, Yb, dx, dy);
    while (w.within()) {
        while (w.m < limit && w.within() && w.blank()) w.step();
        if (w.within() && !w.blank()) {
            const bool atStart = w.m == 0;
            float cx = w.x, cy = w.y;
            float lastX = cx, lastY = cy;
            // The trajectory run does not test the segment's end: it may carry the cursor past.
            // Right of or below the picture everything reads as trajectory, so a run there goes
            // on through the end (as far as the limit lets it): it is taken to have done so.
            bool offPicture = false;
            while (w.m < limit && !w.blank() && !(offPicture = w.pic.pastFarEdge(w.x, w.y))) {
                lastX = w.x;
                lastY = w.y;
                w.step();
            }
            if (form.ink.crossingAtRunCentre) {
                cx = (cx + lastX) / 2;
                cy = (cy + lastY) / 2;
            }
            const bool reachedEnd = offPicture || !w.within();
            if (atStart) ends.startsInRun = true;
            ends.endsInRun = reachedEnd;
            const bool skip = (atStart && ends.skipRunAtStart) || (reachedEnd && ends.skipRunAtEnd);
            if (!skip) record(form, cx, cy, Sx, St, n);
            if (offPicture) return;
        }
        if (w.m >= limit) return;
    }
}

}  // namespace measure
