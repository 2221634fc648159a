// SPDX-License-Identifier: MIT
#include "measure/crossing.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    bool endProbed = false;  // the blank walk's last probe was put on the end point
    // Along an axis the walk steps by whole pixels from half-way between two of them, the
    // pixel rule alone (a half to the even one) would read every other pixel twice and skip
    // the rest. There the walk reads the start point's pixel as the pixel rule does and one
    // more pixel at each step, each once and in order (the offset moves its probes onto them);
    // the end point itself is read by the pixel rule, as the side that shares that corner reads
    // it.
    double offsetX = 0, offsetY = 0;

    double probeX() const { return x != xEnd ? x + offsetX : x; }
    double probeY() const { return y != yEnd ? y + offsetY : y; }
    bool within() const { return x <= xEnd && y <= yEnd; }
    // The two-pixel probe: the cursor pixel and the one directly below it. Outside the picture
    // every pixel is ink, so leaving the picture reads as a trajectory.
    bool blank() const { return !pic.inkAtOrBelow(probeX(), probeY()); }
    bool pastFarEdge() const { return pic.pastFarEdge(probeX(), probeY()); }
    void step() {
        x += dx;
        y += dy;
        ++m;
    }
    // A step of a blank walk: as step(), but one that would leave the segment from a fraction
    // of a step short of its end lands on the end instead (once). A walk whose steps reach the
    // end exactly, as from a whole-pixel corner along an axis, or stop a whole step short, as
    // a slanted side's rounding may leave it, is not changed.
    void stepTowardsEnd(bool probeEnd) {
        const float px = x, py = y;
        step();
        if (!probeEnd || endProbed || within()) return;
        const float left = dx >= dy ? xEnd - px : yEnd - py;
        if (left > 0 && left < std::max(dx, dy)) {
            x = xEnd;
            y = yEnd;
            endProbed = true;
        }
    }
};

// Whether every position x + k the float steps of one from x reach, up to `end`, is x + k
// exactly: x a multiple of the spacing of floats at the largest magnitude the walk meets, so
// that no sum needs rounding.
bool stepsAddExactly(float x, float end) {
    const float far = std::max(std::fabs(x), std::fabs(end)) + 2;
    if (!(far < (1 << 23))) return false;
    // The spacing is a power of two from 2^-22 on (far >= 2): x / spacing is exact and small.
    const float multiple = x / (std::nextafter(far, INFINITY) - far);
    return static_cast<float>(static_cast<long long>(multiple)) == multiple;
}

// A walk along an axis, in pixels, whose blank probes are consecutive pixels: those of one
// row pair (a level walk) or one column (an upright one), read as such instead of cursor by
// cursor. Set up once per side; empty when the walk is slanted, in another scale mode, or its
// float steps would round.
struct AxisRun {
    bool level = false;
    long first = 0;     // the pixel along the axis the walk's first probe reads
    long across = 0;    // its row (level) or column (upright)
    double length = 0;  // end - start along the axis, exact

    static std::optional<AxisRun> of(const Walk& w) {
        const bool level = w.dy == 0;
        if (!(level ? w.dx == 1 : w.dx == 0 && w.dy == 1) || w.pic.toPixels(1) != 1)
            return std::nullopt;
        const float start = level ? w.x : w.y, end = level ? w.xEnd : w.yEnd;
        const float acrossAt = level ? w.y : w.x;
        if (!stepsAddExactly(start, end) || !(std::fabs(acrossAt) < (1 << 23))) return std::nullopt;
        const double probe = start + (level ? w.offsetX : w.offsetY);
        // A tie would halve to even at every step, not step with the cursor (the offset
        // moves a half-way start off it).
        if (probe - std::floor(probe) == 0.5) return std::nullopt;
        return AxisRun{level, static_cast<long>(std::nearbyint(probe)),
                       static_cast<long>(std::nearbyint(acrossAt)),
                       static_cast<double>(end) - start};
    }

    // From the walk's cursor, takes the steps of its blank probes up to the step limit and
    // short of the last step before the end, whose end rules stepTowardsEnd keeps: positions
    // start + m with start + m + 1 <= end step plainly and never probe the end itself. Leaves
    // the walk at its first probe that is not blank, or where it stopped short.
    void skipBlank(Walk& w, int limit) const {
        const long steps =
            std::min(static_cast<long>(length - w.m), static_cast<long>(limit - w.m));
        long k = 0;
        const long at = first + w.m;
        if (level) {
            while (k < steps && !w.pic.inkAtPixel(at + k, across) &&
                   !w.pic.inkAtPixel(at + k, across + 1))
                ++k;
        } else {
            while (k < steps && !w.pic.inkAtPixel(across, at + k) &&
                   !w.pic.inkAtPixel(across, at + k + 1))
                ++k;
        }
        (level ? w.x : w.y) += static_cast<float>(k);
        w.m += static_cast<int>(k);
    }
};

// The offset that moves the probes of a walk from `start` in steps of `step` (current scale
// mode) from half-way between two pixels onto the pixels the start's pixel is followed by: 0
// unless the steps are whole pixels and the start lies half-way.
double halfPixelOffset(const surface::Surface& pic, float start, float step) {
    const double p = pic.toPixels(start);
    if (pic.toPixels(step) != 1 || p - std::floor(p) != 0.5) return 0;
    return pic.fromPixels(std::nearbyint(p) - p);  // halves to even, as the pixel rule
}

// The step of a walk along a snapped segment: one pixel along the longer axis.
struct Step {
    float dx, dy;
};
Step stepAlong(const Segment& s) {
    if (std::fabs(s.xb - s.xa) <= 0) return {0, 1};
    if (std::fabs(s.yb - s.ya) <= 0) return {1, 0};
    const float r = std::fabs((s.yb - s.ya) / (s.xb - s.xa));
    if (r <= 1) return {1, r};
    return {1 / r, 1};
}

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

void walkSide(const surface::Surface& pic, Segment s, const CountRules& rules, SideRules sides,
              SideCount& count, bool blankAxesAtOnce);

}  // namespace

Segment snapToAxis(Segment s, float tolerance) {
    if (std::fabs(s.xb - s.xa) <= tolerance)
        s.xb = s.xa;
    else if (std::fabs(s.yb - s.ya) <= tolerance)
        s.yb = s.ya;
    return s;
}

SideCount countSide(const surface::Surface& pic, Segment s, const CountRules& rules,
                    SideRules sides) {
    SideCount count;
    countSideOnto(pic, s, rules, sides, count);
    return count;
}

void countSideOnto(const surface::Surface& pic, Segment s, const CountRules& rules, SideRules sides,
                   SideCount& count) {
    walkSide(pic, s, rules, sides, count, true);
}

void countSideOntoProbeByProbe(const surface::Surface& pic, Segment s, const CountRules& rules,
                               SideRules sides, SideCount& count) {
    walkSide(pic, s, rules, sides, count, false);
}

namespace {

void walkSide(const surface::Surface& pic, Segment s, const CountRules& rules, SideRules sides,
              SideCount& count, bool blankAxesAtOnce) {
    // A snapped segment lies on its axis exactly, so the step rule's own test (tolerance 0)
    // takes the same axis again.
    s = snapToAxis(s, rules.snapTolerance);
    count.segment = s;
    count.startsInRun = false;
    count.endsInRun = false;
    const Step d = stepAlong(s);

    Walk w{pic, s.xa, s.ya, d.dx, d.dy, s.xb, s.yb};
    w.offsetX = halfPixelOffset(pic, s.xa, d.dx);
    w.offsetY = halfPixelOffset(pic, s.ya, d.dy);
    const int limit = sideStepLimit(s.xa, s.ya, s.xb, s.yb, d.dx, d.dy);
    const std::optional<AxisRun> axis = blankAxesAtOnce ? AxisRun::of(w) : std::nullopt;
    while (w.within()) {
        if (axis) axis->skipBlank(w, limit);
        while (w.m < limit && w.within() && w.blank()) w.stepTowardsEnd(sides.probeAtEnd);
        if (w.within() && !w.blank()) {
            const bool atStart = w.m == 0;
            float cx = w.x, cy = w.y;
            const float firstX = cx, firstY = cy;
            float lastX = cx, lastY = cy;
            // The trajectory run does not test the segment's end: it may carry the cursor past.
            // Right of or below the picture everything reads as trajectory, so a run there goes
            // on through the end (as far as the limit lets it): it is taken to have done so.
            bool offPicture = false;
            while (w.m < limit && !w.blank() && !(offPicture = w.pastFarEdge())) {
                lastX = w.x;
                lastY = w.y;
                w.step();
            }
            if (rules.crossingAtRunCentre) {
                cx = (cx + lastX) / 2;
                cy = (cy + lastY) / 2;
            }
            const bool reachedEnd = offPicture || !w.within();
            if (atStart) count.startsInRun = true;
            count.endsInRun = reachedEnd;
            const bool skip =
                (atStart && sides.skipRunAtStart) || (reachedEnd && sides.skipRunAtEnd);
            if (!skip) {
                count.sumRows += cy;
                count.sumCols += cx;
                count.crossings.push_back({cx, cy});
            }
            count.runs.push_back({firstX, firstY, lastX, lastY, d.dx, d.dy, {cx, cy}, !skip});
            if (offPicture) return;
        }
        if (w.m >= limit) return;
    }
}

}  // namespace

}  // namespace measure
