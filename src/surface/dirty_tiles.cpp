// SPDX-License-Identifier: MIT
#include "surface/dirty_tiles.h"

#include <bit>
#include <cstring>
#include <optional>

#include "surface/layer_memory.h"

namespace surface {

namespace {

// Keeps one bit per tile, packed 64 to a word, together with the pixel bounds of all marks.
// Marking sets bits and grows the bounds; clearing and scanning then visit only the words those
// bounds touch, so a bit set without growing them would be missed. forEachRun() turns the bits
// into runs of tiles, which the pixel count, the copy and the damage report all consume. For
// damage, TileStacks joins equal runs of successive tile rows into taller rectangles.
constexpr int kTileW = 1 << DirtyTiles::kTileWidthShift;
constexpr int kTileH = 1 << DirtyTiles::kTileHeightShift;

// Bits lo..hi (inclusive, 0..63) of a word.
std::uint64_t bitRange(unsigned lo, unsigned hi) {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for hi 63. For lo 2 and
    // hi 4, upTo is 31 and the result 28, bits 2 to 4.
    const std::uint64_t upTo = hi == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << lo) - 1);
}

}  // namespace

void DirtyTiles::reset(int w, int h) {
    if (w != m_w || h != m_h) {
        m_w = std::max(w, 0);
        m_h = std::max(h, 0);
        m_bits = {};
        m_words = 0;
        // The bounds start inside out, so the first mark's coordinates win every min and max in
        // grow().
        m_x0 = m_y0 = kNone;
        m_x1 = m_y1 = -kNone;
        return;
    }
    clear();
}

void DirtyTiles::clear() {
    if (empty()) return;
    // The first shift gives the tile column, the second its word: pixel 2000 is in tile 125, word
    // 1.
    const std::size_t w0 = static_cast<std::size_t>(m_x0 >> kTileWidthShift) >> 6;
    const std::size_t w1 = static_cast<std::size_t>(m_x1 >> kTileWidthShift) >> 6;
    for (int ty = m_y0 >> kTileHeightShift; ty <= m_y1 >> kTileHeightShift; ++ty) {
        std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(ty) * m_words;
        std::fill(row + w0, row + w1 + 1, std::uint64_t{0});
    }
    m_x0 = m_y0 = kNone;
    m_x1 = m_y1 = -kNone;
}

void DirtyTiles::resize(int w, int h) {
    // Read before reset() wipes the bounds. Clean tiles between the marks come back dirty, since
    // one filled rectangle replaces them.
    const QRect kept = bounds() & QRect(0, 0, w, h);
    m_w = -1;  // forces new bits
    reset(w, h);
    addRect(kept);
}

void DirtyTiles::allocate() {
    // Both divisions round up: 1030 pixels need 65 tiles, and these need 2 words.
    const std::size_t tilesX = (static_cast<std::size_t>(m_w) + kTileW - 1) / kTileW;
    const std::size_t tilesY = (static_cast<std::size_t>(m_h) + kTileH - 1) / kTileH;
    m_words = (tilesX + 63) / 64;
    m_bits.assign(m_words * tilesY, 0);
}

void DirtyTiles::addSpan(long y, long x0, long x1) {
    if (m_bits.empty()) allocate();
    const auto tx0 = static_cast<std::size_t>(x0) >> kTileWidthShift;
    const auto tx1 = static_cast<std::size_t>(x1) >> kTileWidthShift;
    std::uint64_t* row =
        m_bits.data() + (static_cast<std::size_t>(y) >> kTileHeightShift) * m_words;
    // A span over tiles 60 to 70 sets bits 60 to 63 of word 0 and bits 0 to 6 of word 1.
    for (std::size_t w = tx0 >> 6; w <= tx1 >> 6; ++w) {
        const unsigned lo = w == tx0 >> 6 ? tx0 & 63 : 0;
        const unsigned hi = w == tx1 >> 6 ? tx1 & 63 : 63;
        row[w] |= bitRange(lo, hi);
    }
    grow(x0, y, x1, y);
}

void DirtyTiles::addRect(const QRect& r) {
    const QRect c = r & QRect(0, 0, m_w, m_h);
    if (c.isEmpty()) return;
    // One span per tile row is enough: the tiles are the same for every row of a tile row.
    for (long y = c.top(); y <= c.bottom(); y = ((y >> kTileHeightShift) + 1) << kTileHeightShift)
        addSpan(y, c.left(), c.right());
    // The spans grew the bounds only to the first row marked in each tile row. For rows 1 to 6
    // they were added at 1 and 4, so without this call the bounds would end at row 4.
    grow(c.left(), c.top(), c.right(), c.bottom());
}

// Runs come out by tile row from the top and from left to right, the order TileStacks::run()
// relies on. `runStart` outlives the word loop's steps, so a run crossing a word boundary is
// reported once.
template <class F>
void DirtyTiles::forEachRun(F f) const {
    if (empty()) return;
    const std::size_t w0 = static_cast<std::size_t>(m_x0 >> kTileWidthShift) >> 6;
    const std::size_t w1 = static_cast<std::size_t>(m_x1 >> kTileWidthShift) >> 6;
    for (int ty = m_y0 >> kTileHeightShift; ty <= m_y1 >> kTileHeightShift; ++ty) {
        const std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(ty) * m_words;
        long runStart = -1;
        for (std::size_t w = w0; w <= w1; ++w) {
            const std::uint64_t bits = row[w];
            unsigned at = 0;
            // Walk the word's alternating runs of ones and zeros.
            while (at < 64) {
                if (runStart < 0) {
                    // For bits 0110 the first count gives start 1; the inverted word then shows
                    // two ones, `at` becomes 3 and the run is 1 to 2.
                    const std::uint64_t rest = bits >> at;
                    if (rest == 0) break;
                    at += static_cast<unsigned>(std::countr_zero(rest));
                    runStart = static_cast<long>(w * 64 + at);
                } else {
                    const std::uint64_t rest = ~bits >> at;
                    if (rest == 0) break;  // ones to the word's end: the run goes on
                    at += static_cast<unsigned>(std::countr_zero(rest));
                    f(runStart, static_cast<long>(w * 64 + at) - 1, ty);
                    runStart = -1;
                }
            }
        }
        // A run still open here had ones up to the top bit of the last word, so it ends at that
        // word's last column.
        if (runStart >= 0) f(runStart, static_cast<long>(w1 * 64 + 63), ty);
    }
}

namespace {

// Gathers runs of dirty tiles, row by row, into rectangles of damage: a run stacks onto the
// same run of the tile row above, so a column of tiles is one rectangle.
class TileStacks {
public:
    TileStacks(Damage& damage, const QRect& layer) : m_damage(damage), m_layer(layer) {}
    // The stacks of the last tile row are reported only here, so the damage is complete only once
    // this object is gone.
    ~TileStacks() {
        closeRow();
        for (const Stack& s : m_open) report(s);
    }
    TileStacks(const TileStacks&) = delete;
    TileStacks& operator=(const TileStacks&) = delete;

    // Tile columns tx0..tx1 of tile row ty; rows come in order, runs in a row left to right.
    void run(long tx0, long tx1, int ty) {
        if (ty != m_row) {
            closeRow();
            if (ty != m_row + 1) {  // clean rows between: nothing stacks across them
                for (const Stack& s : m_open) report(s);
                m_open.clear();
            }
            m_row = ty;
        }
        while (m_match < m_open.size() && m_open[m_match].tx1 < tx0) report(m_open[m_match++]);
        // Only an equal run extends a stack. Under a stack of columns 2 to 5, a run of 2 to 6
        // starts a new one, and the old stack is reported when a later run passes it or the row
        // closes.
        if (m_match < m_open.size() && m_open[m_match].tx0 == tx0 && m_open[m_match].tx1 == tx1) {
            Stack s = m_open[m_match++];
            s.ty1 = ty;
            m_next.push_back(s);
        } else {
            m_next.push_back({tx0, tx1, ty, ty});
        }
    }

private:
    struct Stack {
        long tx0, tx1;
        int ty0, ty1;
    };
    // Stacks from `m_match` on were not continued by this row and are finished. The swap then
    // makes this row's stacks the ones the next row is matched against.
    void closeRow() {
        for (std::size_t i = m_match; i < m_open.size(); ++i) report(m_open[i]);
        m_open.swap(m_next);
        m_next.clear();
        m_match = 0;
    }
    // Clipping is needed because the last tile column and row may reach past the layer.
    void report(const Stack& s) {
        m_damage.add(QRect(static_cast<int>(s.tx0 * kTileW), s.ty0 * kTileH,
                           static_cast<int>((s.tx1 - s.tx0 + 1) * kTileW),
                           (s.ty1 - s.ty0 + 1) * kTileH) &
                     m_layer);
    }

    Damage& m_damage;
    QRect m_layer;
    std::vector<Stack> m_open, m_next;  // stacks the row above and this row reach
    std::size_t m_match = 0;            // first stack of the row above not yet passed
    int m_row = -2;
};

}  // namespace

void DirtyTiles::addDamageTo(Damage& damage) const {
    TileStacks stacks(damage, QRect(0, 0, m_w, m_h));
    forEachRun([&](long tx0, long tx1, int ty) { stacks.run(tx0, tx1, ty); });
}

long long DirtyTiles::tilePixels() const {
    long long n = 0;
    forEachRun([&](long tx0, long tx1, int ty) {
        const QRect r = QRect(static_cast<int>(tx0 * kTileW), ty * kTileH,
                              static_cast<int>((tx1 - tx0 + 1) * kTileW), kTileH) &
                        QRect(0, 0, m_w, m_h);
        // In a layer 20 pixels wide, tiles 0 to 1 count 20 pixels a row, not 32.
        n += static_cast<long long>(r.width()) * r.height();
    });
    return n;
}

void DirtyTiles::copyTiles(QImage& to, const QImage& from, Damage* damage) const {
    if (empty()) return;
    const QRect layer(0, 0, m_w, m_h);
    // Comes before to.bits(), which itself makes a deep copy of an image that is still shared.
    ownLayer(to);
    uchar* toBits = to.bits();
    const uchar* fromBits = from.constBits();
    const qsizetype toStride = to.bytesPerLine(), fromStride = from.bytesPerLine();
    std::optional<TileStacks> stacks;
    // Declared outside the lambda so that stacks can grow across calls; the last ones reach
    // `damage` when the function returns.
    if (damage) stacks.emplace(*damage, layer);
    forEachRun([&](long tx0, long tx1, int ty) {
        if (stacks) stacks->run(tx0, tx1, ty);
        const QRect r = QRect(static_cast<int>(tx0 * kTileW), ty * kTileH,
                              static_cast<int>((tx1 - tx0 + 1) * kTileW), kTileH) &
                        layer;
        if (r.isEmpty()) return;
        // Four bytes a pixel: both images must be 32-bit and cover the layer, as nothing here
        // checks them.
        const std::size_t n = static_cast<std::size_t>(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(toBits + y * toStride + r.left() * 4,
                        fromBits + y * fromStride + r.left() * 4, n);
    });
}

}  // namespace surface
