// SPDX-License-Identifier: MIT
#include "extract/newell_pairs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace extract {

namespace {

// The lane's free speed in rows a column: the 90th percentile of its pieces' speeds.
double freeSpeedRows(const std::vector<Path>& paths) {
    std::vector<double> speeds;
    for (const Path& p : paths)
        for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
            const double dc = p.points[i + 1].col - p.points[i].col;
            if (dc > 0) speeds.push_back(std::abs(p.points[i + 1].row - p.points[i].row) / dc);
        }
    // With no pieces the 0 returned makes the caller's slow limit 0, which no speed is below, so
    // no pairs come out.
    if (speeds.empty()) return 0;
    // The index is rounded down: 12 speeds give 0.9 * 11 = 9.9, so index 9 in sorted order.
    // nth_element puts just that value in place, without a full sort.
    const auto k = static_cast<std::size_t>(0.9 * static_cast<double>(speeds.size() - 1));
    std::nth_element(speeds.begin(), speeds.begin() + static_cast<std::ptrdiff_t>(k), speeds.end());
    return speeds[k];
}

struct Box {
    // Unlimited on all sides until set. The later initialisers read c0 and r0, so the order of
    // declaration matters.
    double c0 = -std::numeric_limits<double>::infinity(), c1 = -c0, r0 = c0, r1 = c1;
    bool holds(const PathPoint& p) const {
        return p.col >= c0 && p.col <= c1 && p.row >= r0 && p.row <= r1;
    }
};

Box boxOf(const std::optional<measure::Quad>& q) {
    Box b;
    if (!q) return b;
    b.c0 = *std::min_element(q->X.begin(), q->X.end());
    b.c1 = *std::max_element(q->X.begin(), q->X.end());
    b.r0 = *std::min_element(q->Y.begin(), q->Y.end());
    b.r1 = *std::max_element(q->Y.begin(), q->Y.end());
    return b;
}

// The leader of a follower at column `col`, row `row`: the path nearest above it there.
const Path* leaderOf(const std::vector<Path>& paths, const Path& follower, double col, double row) {
    const Path* best = nullptr;
    double bestRow = -std::numeric_limits<double>::infinity();
    for (const Path& p : paths) {
        if (&p == &follower) continue;
        double r = 0;
        // Rows grow downwards, so a leader has a smaller row; a path at the same row is passed
        // over. For a follower at row 100 and others at 40, 80 and 120, the one at 80 wins.
        if (!rowAt(p, col, r) || r >= row) continue;
        if (r > bestRow) {
            bestRow = r;
            best = &p;
        }
    }
    return best;
}

struct Sample {
    double col, xM;
};

// The infinite default marks a shift that could not be fitted; it can never be less than the best
// so far.
struct Fit {
    double meanSquare = std::numeric_limits<double>::infinity();
    double d = 0;
};

// Least squares of d for one shift: d is the mean of x_l(t - tau) - x_f(t).
Fit fitAt(const std::vector<Sample>& follower, const Path& leader, const measure::Scales& scales,
          double tauCols) {
    double sum = 0, sumSq = 0;
    for (const Sample& s : follower) {
        double row = 0;
        // One sample without a leader row rejects the whole shift, so the shifts compared all rest
        // on the same samples.
        if (!rowAt(leader, s.col - tauCols, row)) return {};
        const double gap = scales.distanceOfRow(row) - s.xM;
        sum += gap;
        sumSq += gap * gap;
    }
    const double n = static_cast<double>(follower.size());
    const double mean = sum / n;
    // The mean square left after taking out the best d is the variance of the gaps: 6, 8 and 10
    // give d = 8 and 200 / 3 - 64 = 2.67. Rounding could push it just below 0, which would spoil
    // the square root taken later.
    return {std::max(0.0, sumSq / n - mean * mean), mean};
}

}  // namespace

std::vector<NewellPair> newellPairs(const std::vector<Path>& paths, const measure::Scales& scales,
                                    const NewellOptions& options) {
    std::vector<NewellPair> out;
    const double slow = options.slowShare * freeSpeedRows(paths);
    const double colsPerS = 1 / (scales.durationMin(1) * 60);
    const double afterCols = options.afterS * colsPerS;
    const double maxTauCols = options.maxTauS * colsPerS;
    const Box box = boxOf(options.box);
    for (const Path& f : paths) {
        // An end before the start means no slow piece has been found yet. The span runs from the
        // first slow piece to the last, including faster stretches between them: slow pieces
        // 100..101 and 140..141 give 100..141.
        double from = 0, to = -1;
        for (std::size_t i = 0; i + 1 < f.points.size(); ++i) {
            const PathPoint& a = f.points[i];
            const PathPoint& b = f.points[i + 1];
            if (std::abs(b.row - a.row) / (b.col - a.col) >= slow) continue;
            if (to < from) from = a.col;
            to = b.col;
        }
        if (to < from) continue;
        to += afterCols;
        from += options.settleS * colsPerS;
        double startRow = 0;
        if (!rowAt(f, from, startRow) || !box.holds({from, startRow, false})) continue;
        // The leader is chosen once, at the start of the span, and kept for all samples.
        const Path* leader = leaderOf(paths, f, from, startRow);
        if (!leader) continue;
        // The follower's whole columns over its congested part at which every shift tried
        // finds the leader.
        std::vector<Sample> samples;
        for (const PathPoint& p : f.points) {
            if (p.col < from || p.col > to || p.col != std::floor(p.col) || !box.holds(p)) continue;
            // With shifts up to 10 columns and a leader over columns 50..400, this keeps follower
            // columns 60..400.
            if (p.col - maxTauCols < leader->firstCol() || p.col > leader->lastCol()) continue;
            samples.push_back({p.col, scales.distanceOfRow(p.row)});
        }
        if (samples.size() < 4) continue;
        // A coarse scan of the shifts, then a fine one around the best.
        const double coarse = 0.05 * colsPerS;
        double bestTau = 0;
        Fit best;
        for (double tau = 0; tau <= maxTauCols + 1e-9; tau += coarse) {
            const Fit fit = fitAt(samples, *leader, scales, tau);
            if (fit.meanSquare < best.meanSquare) {
                best = fit;
                bestTau = tau;
            }
        }
        const double fine = coarse / 50;
        // A copy is needed because bestTau changes inside the loop and would move its bounds.
        const double centre = bestTau;
        for (double tau = centre - coarse; tau <= centre + coarse + 1e-9; tau += fine) {
            if (tau < 0 || tau > maxTauCols) continue;
            const Fit fit = fitAt(samples, *leader, scales, tau);
            if (fit.meanSquare < best.meanSquare) {
                best = fit;
                bestTau = tau;
            }
        }
        // No shift gave a finite fit, so the follower gets no pair.
        if (!std::isfinite(best.meanSquare)) continue;
        NewellPair pair;
        pair.leader = leader->id;
        pair.follower = f.id;
        pair.tauS = bestTau / colsPerS;
        pair.dM = best.d;
        pair.residualM = std::sqrt(best.meanSquare);
        pair.fromS = secondsOfColumn(scales, samples.front().col);
        pair.toS = secondsOfColumn(scales, samples.back().col);
        pair.points = static_cast<int>(samples.size());
        out.push_back(pair);
    }
    return out;
}

Quartiles quartiles(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double p) {
        // For 1, 2, 4, 8 the first quartile is at position 0.75, giving 1.75; the median is 3 and
        // the third quartile 5.
        const double pos = p * static_cast<double>(values.size() - 1);
        const auto i = static_cast<std::size_t>(pos);
        const double f = pos - static_cast<double>(i);
        return i + 1 < values.size() ? values[i] + f * (values[i + 1] - values[i]) : values[i];
    };
    return {at(0.25), at(0.5), at(0.75)};
}

Histogram histogram(const std::vector<double>& values, int bins) {
    Histogram h;
    if (values.empty() || bins < 1) return h;
    const Quartiles q = quartiles(values);
    // Keeps the bin width above 0 when the quartiles coincide, since it divides below.
    const double floor = q.median != 0 ? 0.02 * std::abs(q.median) : 1.0;
    const double half = std::max(4 * (q.q3 - q.q1), floor);
    h.lo = q.median - half;
    h.width = 2 * half / bins;
    h.counts.assign(static_cast<std::size_t>(bins), 0);
    for (double v : values) {
        // Rounded down and compared as a double before any cast: -0.4 becomes -1 and counts as
        // below, where a cast would put it in bin 0.
        const double k = std::floor((v - h.lo) / h.width);
        if (k < 0) {
            ++h.below;
        } else if (k >= bins) {
            // The top edge itself belongs to the last bin.
            if (v <= h.lo + bins * h.width)
                ++h.counts.back();
            else
                ++h.above;
        } else {
            ++h.counts[static_cast<std::size_t>(k)];
        }
    }
    return h;
}

}  // namespace extract
