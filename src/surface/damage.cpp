// SPDX-License-Identifier: MIT
#include "surface/damage.h"

#include <algorithm>
#include <vector>

namespace surface {

namespace {

// Inclusive edges, compared inline: a figure adds its pieces one by one, often many.
struct Edges {
    int l, t, r, b;
    Edges(int left, int top, int right, int bottom) : l(left), t(top), r(right), b(bottom) {}
    explicit Edges(const QRect& q) : Edges(q.left(), q.top(), q.right(), q.bottom()) {}
    bool holds(const Edges& o) const { return l <= o.l && t <= o.t && r >= o.r && b >= o.b; }
    long long area() const { return static_cast<long long>(r - l + 1) * (b - t + 1); }
    // True when the rectangle bounding the two holds at most Damage::kJoinSlack pixels that
    // neither holds: the two side by side or one above the other, or two strips a pixel
    // apart, as the old and new sides of a rubber box moved by a pixel are.
    bool joinsCheaply(const Edges& o) const {
        const Edges both{std::min(l, o.l), std::min(t, o.t), std::max(r, o.r), std::max(b, o.b)};
        return both.area() <= area() + o.area() + Damage::kJoinSlack;
    }
};

}  // namespace

QRect Damage::bounds() const {
    QRect b;
    for (const QRect& r : m_rects) b |= r;
    return b;
}

void Damage::add(const QRect& r) {
    if (r.isEmpty()) return;
    const Edges e(r);
    bool holdsAny = false;
    for (QRect& have : m_rects) {
        const Edges h(have);
        if (h.holds(e)) return;
        if (h.joinsCheaply(e)) {
            have |= r;
            return;
        }
        holdsAny = holdsAny || e.holds(h);
    }
    if (holdsAny) std::erase_if(m_rects, [&](const QRect& have) { return e.holds(Edges(have)); });
    if (m_rects.size() < kMaxRects) {
        m_rects.push_back(r);
        return;
    }
    // Many pieces: a large drawing, whose bounds are as good and cost nothing to keep.
    const QRect all = bounds() | r;
    m_rects.assign(1, all);
}

}  // namespace surface
