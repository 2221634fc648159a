// SPDX-License-Identifier: MIT
// Where one layer of a surface may differ from the layer under it, as a set of small tiles.
//
// A rubber box or an outline touches a thin frame of pixels; the rectangle bounding it is the
// whole region inside. Restoring or copying only the tiles drawn on makes a figure cost what
// it drew, its perimeter, not the area it encloses. Tiles are 16 pixels (one 64-byte cache
// line of 32-bit pixels) wide and 4 rows tall; a bit says a tile is dirty. The bits are
// allocated at the first mark, so a layer nobody draws on costs nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>

#include "surface/damage.h"

namespace surface {

class DirtyTiles {
public:
    static constexpr int kTileWidthShift = 4;   // 16 pixels
    static constexpr int kTileHeightShift = 2;  // 4 rows

    // Empty, for a layer of w x h pixels.
    void reset(int w, int h);
    // Empty, keeping the size.
    void clear();
    // For a layer resized to w x h: what was dirty inside it stays dirty (as its bounds).
    void resize(int w, int h);

    bool empty() const { return m_x1 < m_x0; }
    // The smallest rectangle holding every marked pixel, not tile-rounded. A figure marks a
    // tile once, at the first of its pixels there, so what it drew may reach further into the
    // tiles these bounds touch (never into others).
    QRect bounds() const {
        if (empty()) return QRect();
        return QRect(QPoint(m_x0, m_y0), QPoint(m_x1, m_y1));
    }
    // The dirty tiles as damage: runs of tiles along a tile row, each stacked with the same
    // run of the rows below it (a box's outline gives its four sides), clipped to the layer.
    void addDamageTo(Damage& damage) const;
    // Pixels in dirty tiles (those a copy of the tiles writes), clipped to the layer.
    long long tilePixels() const;

    // Marks pixel (x, y), which lies inside the layer.
    void addPixel(long x, long y) {
        if (m_bits.empty()) allocate();
        const std::size_t tx = static_cast<std::size_t>(x) >> kTileWidthShift;
        const std::size_t ty = static_cast<std::size_t>(y) >> kTileHeightShift;
        m_bits[ty * m_words + (tx >> 6)] |= std::uint64_t{1} << (tx & 63);
        grow(x, y, x, y);
    }
    // Marks pixels x0..x1 of row y (inclusive), all inside the layer.
    void addSpan(long y, long x0, long x1);
    // Marks a rectangle, clipped to the layer.
    void addRect(const QRect& r);

    // Copies the dirty tiles of `from` into `to` (same size as the layer; `to` is detached
    // first when shared), and adds them to `damage` as addDamageTo() does.
    void copyTiles(QImage& to, const QImage& from, Damage* damage = nullptr) const;

private:
    void allocate();
    void grow(long x0, long y0, long x1, long y1) {
        m_x0 = std::min(m_x0, static_cast<int>(x0));
        m_y0 = std::min(m_y0, static_cast<int>(y0));
        m_x1 = std::max(m_x1, static_cast<int>(x1));
        m_y1 = std::max(m_y1, static_cast<int>(y1));
    }
    // Calls f(x0, x1, tileRow) for each run of dirty tiles (tile columns x0..x1) in the bounds.
    template <class F>
    void forEachRun(F f) const;

    int m_w = 0, m_h = 0;
    std::size_t m_words = 0;  // words per tile row
    std::vector<std::uint64_t> m_bits;
    // Marked bounds in pixels; empty when x1 < x0.
    static constexpr int kNone = 1 << 30;
    int m_x0 = kNone, m_y0 = kNone, m_x1 = -kNone, m_y1 = -kNone;
};

}  // namespace surface
