// SPDX-License-Identifier: MIT
// Where a surface's pixels changed since the window last showed them, as a few rectangles.
//
// A rubber box or an outline changes a thin frame of pixels; repainting the rectangle bounding
// it would copy the whole region inside to the screen at every pointer move. The figures
// therefore report what they drew piece by piece (a box its four sides, a long line runs of
// rows), and the window repaints just those. The list is kept short: past `kMaxRects` pieces
// the damage becomes the rectangle bounding them all, so a large drawing (an import, a sweep)
// costs no more to follow than it did as one rectangle.
#pragma once

#include <cstddef>
#include <vector>

#include <QRect>

namespace surface {

class Damage {
public:
    static constexpr std::size_t kMaxRects = 48;
    // Two pieces become the rectangle bounding them when it adds no more than this many
    // pixels: each piece costs the window a paint and a transfer to the display of its own,
    // worth about this many pixels.
    static constexpr long long kJoinSlack = 1024;

    bool empty() const { return m_rects.empty(); }
    // The rectangles, which may overlap; together they hold every changed pixel.
    const std::vector<QRect>& rects() const { return m_rects; }
    // The smallest rectangle holding every changed pixel (null when none changed).
    QRect bounds() const;

    void add(const QRect& r);
    void add(const Damage& other) {
        for (const QRect& r : other.m_rects) add(r);
    }
    void clear() { m_rects.clear(); }

private:
    std::vector<QRect> m_rects;
};

}  // namespace surface
