// SPDX-License-Identifier: MIT
#include "surface/damage.h"

#include <limits>
#include <vector>

namespace surface {

namespace {

long long area(const QRect& r) {
    return static_cast<long long>(r.width()) * r.height();
}

}  // namespace

QRect Damage::bounds() const {
    QRect b;
    for (const QRect& r : m_rects) b |= r;
    return b;
}

void Damage::add(const QRect& r) {
    if (r.isEmpty()) return;
    for (const QRect& have : m_rects)
        if (have.contains(r)) return;
    std::erase_if(m_rects, [&](const QRect& have) { return r.contains(have); });
    if (m_rects.size() < kMaxRects) {
        m_rects.push_back(r);
        return;
    }
    std::size_t best = 0;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        const long long growth = area(m_rects[i] | r) - area(m_rects[i]);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    m_rects[best] |= r;
}

}  // namespace surface
