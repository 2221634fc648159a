// SPDX-License-Identifier: MIT
#include "extract/path_edie.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace extract {

namespace {

// Clips every straight piece of the paths to a four-cornered region and turns what lies inside
// into total time, total distance and Edie's flow, density and speed. edieOfPaths drops paths and
// pieces outside the region's bounding box and asks insideShare for the fraction of each remaining
// piece; that function cuts the piece at the region's sides and lets insidePolygon judge the
// middle of each part. Sums stay in pixels until the end, where the scales convert them.
struct Xy {
    double x, y;
};

bool insidePolygon(const std::array<Xy, 4>& poly, Xy p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Xy a = poly[i], b = poly[j];
        // Even-odd rule: each side crossed to the right of p flips the answer. The one-sided
        // comparison counts a shared corner once and skips level sides, so the division never
        // meets b.y == a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The share of the segment a-b inside the polygon: split where it crosses a side, each piece
// in or out by its middle.
double insideShare(const std::array<Xy, 4>& poly, Xy a, Xy b) {
    // Room for both ends and at most one crossing with each of the four sides.
    std::array<double, 6> cuts{};
    std::size_t n = 0;
    cuts[n++] = 0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Xy p = poly[i], q = poly[(i + 1) % poly.size()];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double den = dx * ey - dy * ex;
        if (den == 0) continue;  // parallel: the middles of the pieces decide
        // s is the crossing's place along a-b, u its place along the side, both from 0 to 1.
        const double s = ((p.x - a.x) * ey - (p.y - a.y) * ex) / den;
        const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / den;
        if (s > 0 && s < 1 && u >= 0 && u <= 1) cuts[n++] = s;
    }
    cuts[n++] = 1;
    for (std::size_t i = 1; i < n; ++i)  // a handful: insertion
        for (std::size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
            std::swap(cuts[j - 1], cuts[j]);
    double share = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double s0 = cuts[i], s1 = cuts[i + 1];
        // A cut through a corner can be recorded for both its sides; the empty part between them
        // adds nothing.
        if (s1 <= s0) continue;
        const double m = 0.5 * (s0 + s1);
        if (insidePolygon(poly, {a.x + m * dx, a.y + m * dy})) share += s1 - s0;
    }
    return share;
}

}  // namespace

PathEdie edieOfPaths(const std::vector<Path>& paths, const measure::Quad& region,
                     const measure::Scales& scales) {
    std::array<Xy, 4> poly{};
    double minX = region.X[0], maxX = region.X[0], minY = region.Y[0], maxY = region.Y[0];
    for (std::size_t i = 0; i < 4; ++i) {
        poly[i] = {region.X[i], region.Y[i]};
        minX = std::min<double>(minX, region.X[i]);
        maxX = std::max<double>(maxX, region.X[i]);
        minY = std::min<double>(minY, region.Y[i]);
        maxY = std::max<double>(maxY, region.Y[i]);
    }
    double areaPx = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Xy p = poly[i], q = poly[(i + 1) % 4];
        areaPx += p.x * q.y - q.x * p.y;
    }
    // Shoelace formula; the absolute value lets the corners run either way round.
    areaPx = std::abs(areaPx) / 2;
    const double secondsPerCol = scales.durationMin(1) * 60;
    const double metresPerRow = scales.lengthM(1);

    double cols = 0, rows = 0;  // column-time and row-distance inside, in pixels
    for (const Path& path : paths) {
        if (path.points.empty() || path.lastCol() < minX || path.firstCol() > maxX) continue;
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            const PathPoint& p = path.points[i];
            const PathPoint& q = path.points[i + 1];
            if (q.col < minX || p.col > maxX) continue;
            if (std::max(p.row, q.row) < minY || std::min(p.row, q.row) > maxY) continue;
            const double share = insideShare(poly, {p.col, p.row}, {q.col, q.row});
            // A straight piece splits time and distance alike: one column wide, 4 rows high and a
            // quarter inside, it adds 0.25 columns and 1 row.
            cols += share * (q.col - p.col);
            rows += share * std::abs(q.row - p.row);
        }
    }
    PathEdie e;
    e.timeS = cols * secondsPerCol;
    e.distanceM = rows * metresPerRow;
    e.areaKmH = areaPx * secondsPerCol / 3600 * metresPerRow / 1000;
    if (e.areaKmH > 0) {
        e.q = e.distanceM / 1000 / e.areaKmH;
        e.k = e.timeS / 3600 / e.areaKmH;
        // Area cancels, leaving distance over time; with no time inside, v stays empty.
        if (*e.k > 0) e.v = e.q / *e.k;
    }
    return e;
}

}  // namespace extract
