// SPDX-License-Identifier: MIT
#include "import/touching.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <tuple>

#include "basic/numtext.h"

namespace import {

namespace {

long pixelOf(double v) {
    return static_cast<long>(std::floor(v + 0.5));
}

}  // namespace

TouchingColumns::TouchingColumns(int slots, int widthPx, int heightPx)
    : m_width(widthPx),
      m_height(heightPx),
      m_pieces(static_cast<std::size_t>(std::max(slots, 0))) {}

void TouchingColumns::segment(int slot, std::int64_t id, double c0, double r0, double c1,
                              double r1) {
    if (slot < 0 || slot >= static_cast<int>(m_pieces.size())) return;
    if (!std::isfinite(c0) || !std::isfinite(r0) || !std::isfinite(c1) || !std::isfinite(r1))
        return;
    if (c1 < c0) {
        std::swap(c0, c1);
        std::swap(r0, r1);
    }
    const double lowEdge = -0.5, highEdge = m_height - 0.5;
    const long first = std::max(pixelOf(c0), 0L);
    const long last = std::min(pixelOf(c1), static_cast<long>(m_width) - 1);
    const double slope = c1 > c0 ? (r1 - r0) / (c1 - c0) : 0;
    for (long col = first; col <= last; ++col) {
        const double a = std::max(c0, col - 0.5), b = std::min(c1, col + 0.5);
        const double ra = c1 > c0 ? r0 + slope * (a - c0) : r0;
        const double rb = c1 > c0 ? r0 + slope * (b - c0) : r1;
        double top = std::min(ra, rb), bottom = std::max(ra, rb);
        if (bottom < lowEdge || top >= highEdge) continue;
        top = std::max(top, lowEdge);
        bottom = std::min(bottom, highEdge - 1e-9);
        const Piece piece{static_cast<std::int32_t>(col), id, static_cast<float>(top),
                          static_cast<float>(bottom)};
        std::vector<Piece>& pieces = m_pieces[static_cast<std::size_t>(slot)];
        // A trajectory's segments come one after another: the pieces of one column merge at
        // once, as share() would merge them, and memory follows columns, not segments.
        if (!pieces.empty() && pieces.back().col == piece.col && pieces.back().id == id) {
            pieces.back().top = std::min(pieces.back().top, piece.top);
            pieces.back().bottom = std::max(pieces.back().bottom, piece.bottom);
        } else {
            pieces.push_back(piece);
        }
    }
}

double TouchingColumns::share(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_pieces.size()) || m_width <= 0) return 0;
    std::vector<Piece> pieces = m_pieces[static_cast<std::size_t>(slot)];
    // One piece per trajectory and column: the rows it covers there.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) {
        return std::tie(x.col, x.id) < std::tie(y.col, y.id);
    });
    std::vector<Piece> merged;
    for (const Piece& p : pieces) {
        if (!merged.empty() && merged.back().col == p.col && merged.back().id == p.id) {
            merged.back().top = std::min(merged.back().top, p.top);
            merged.back().bottom = std::max(merged.back().bottom, p.bottom);
        } else {
            merged.push_back(p);
        }
    }
    long touching = 0;
    for (std::size_t i = 0; i < merged.size();) {
        std::size_t j = i;
        while (j < merged.size() && merged[j].col == merged[i].col) ++j;
        std::sort(merged.begin() + static_cast<long>(i), merged.begin() + static_cast<long>(j),
                  [](const Piece& x, const Piece& y) { return x.top < y.top; });
        long reach = -1000000;  // the lowest row inked so far in this column
        for (std::size_t k = i; k < j; ++k) {
            // Fewer than two white pixels between two trajectories: one crossing to the counter.
            if (k > i && pixelOf(merged[k].top) <= reach + 2) {
                ++touching;
                break;
            }
            reach = std::max(reach, pixelOf(merged[k].bottom));
        }
        i = j;
    }
    return static_cast<double>(touching) / m_width;
}

std::string touchingReport(const TouchingColumns& touching, int lanes) {
    // Each lane's share on a thread of its own: sorting the pieces of a large import is a
    // tenth of its time.
    std::vector<std::future<double>> laneShares(static_cast<std::size_t>(std::max(lanes, 0)));
    for (int slot = 0; slot < lanes; ++slot) {
        std::future<double>& f = laneShares[static_cast<std::size_t>(slot)];
        try {
            f = std::async(std::launch::async, [&touching, slot] { return touching.share(slot); });
        } catch (const std::system_error&) {
            f = std::async(std::launch::deferred,
                           [&touching, slot] { return touching.share(slot); });
        }
    }
    std::string shares, crowded;
    for (int slot = 0; slot < lanes; ++slot) {
        const double share = laneShares[static_cast<std::size_t>(slot)].get();
        shares += (slot ? ", " : "") + basic::formatFixed(100 * share, 1) + " %";
        if (share > kTouchingHint)
            crowded += (crowded.empty() ? "" : ", ") + std::to_string(slot + 1);
    }
    std::string text =
        "trajectories touch (fewer than two white pixels apart, one crossing to "
        "the counter) in " +
        shares + " of the pixel columns of lanes 1 to " + std::to_string(lanes);
    if (!crowded.empty())
        text += "; measurements in lane" +
                std::string(crowded.find(',') == std::string::npos ? " " : "s ") + crowded +
                " will count too few vehicles: raise the time and distance resolution (CreateBMP "
                "\u25b8 Import Resolution) and import again";
    return text;
}

}  // namespace import
