// SPDX-License-Identifier: MIT
#include "surface/damage.h"

#include <vector>

namespace surface {

namespace {

// Inclusive edges, compared inline: a figure adds its pieces one by one, often many.
struct Edges {
    int l, t, r, b;
    explicit Edges(const QRect& q) : l(q.left()), t(q.top()), r(q.right()), b(q.bottom()) {}
    bool holds(const Edges& o) const { return l <= o.l && t <= o.t && r >= o.r && b >= o.b; }
    // True when the two together are exactly their bounding rectangle: side by side with the
    // same rows, or one above the other with the same columns (touching or overlapping).
    bool joinsExactly(const Edges& o) const {
        if (t == o.t && b == o.b) return o.l <= r + 1 && l <= o.r + 1;
        if (l == o.l && r == o.r) return o.t <= b + 1 && t <= o.b + 1;
        return false;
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
        if (h.joinsExactly(e)) {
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
