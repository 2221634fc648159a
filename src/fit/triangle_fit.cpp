// SPDX-License-Identifier: MIT
#include "fit/triangle_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace fit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// q = vf k through the origin over pts[from, to).
double freeSlope(const std::vector<QkPoint>& pts, int from, int to) {
    double kk = 0, kq = 0;
    for (int i = from; i < to; ++i) {
        kk += pts[i].k * pts[i].k;
        kq += pts[i].k * pts[i].q;
    }
    return kk > 0 ? kq / kk : kNaN;
}

// q = a + b k by ordinary least squares over pts[from, to), about the means so that exact
// points give exact lines: b = w, a = -w kj.
struct Line {
    double a = kNaN;
    double b = kNaN;
};
Line congestedLine(const std::vector<QkPoint>& pts, int from, int to) {
    const double n = to - from;
    double mk = 0, mq = 0;
    for (int i = from; i < to; ++i) {
        mk += pts[i].k;
        mq += pts[i].q;
    }
    mk /= n;
    mq /= n;
    double sxx = 0, sxy = 0;
    for (int i = from; i < to; ++i) {
        sxx += (pts[i].k - mk) * (pts[i].k - mk);
        sxy += (pts[i].k - mk) * (pts[i].q - mq);
    }
    if (!(sxx > 1e-12 * std::max(1.0, mk * mk))) return {};
    const double b = sxy / sxx;
    return {mq - b * mk, b};
}

double sse(const TriangleFit& f, const std::vector<QkPoint>& pts) {
    double s = 0;
    for (const QkPoint& p : pts) {
        const double r = p.q - fittedFlow(f, p.k);
        s += r * r;
    }
    return s;
}

// Points of pts (sorted by density) below the triangle's break.
int pointsBelow(const std::vector<QkPoint>& pts, double kc) {
    return int(std::lower_bound(pts.begin(), pts.end(), kc,
                                [](const QkPoint& p, double k) { return p.k < k; }) -
               pts.begin());
}

// The triangle of a free line q = vf k and a congested line q = a + b k, if it is one: a rising
// free line, a falling congested line, meeting at a positive density below kj, with enough
// points on each side of that break for its branch.
bool accept(const std::vector<QkPoint>& pts, double vf, double a, double b, TriangleFit& out) {
    const int n = int(pts.size());
    if (!(vf > 0) || !(b < 0) || !std::isfinite(vf) || !std::isfinite(a)) return false;
    const double kj = -a / b;
    const double kc = a / (vf - b);
    if (!(kc > 0) || !(kj > kc)) return false;
    const int below = pointsBelow(pts, kc);
    if (below < kMinFreePoints || n - below < kMinCongestedPoints) return false;
    out.congestedFitted = true;
    out.vf = vf;
    out.w = b;
    out.kj = kj;
    out.kc = kc;
    out.qc = vf * kc;
    return true;
}

// The triangle of the branches fitted to the points below and above `split` (see accept).
bool triangleAt(const std::vector<QkPoint>& pts, int split, TriangleFit& out) {
    const int n = int(pts.size());
    if (split < kMinFreePoints || n - split < kMinCongestedPoints) return false;
    const Line cl = congestedLine(pts, split, n);
    return accept(pts, freeSlope(pts, 0, split), cl.a, cl.b, out);
}

class PrefixSums {
public:
    explicit PrefixSums(const std::vector<QkPoint>& pts) : m_sums(pts.size() + 1) {
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const QkPoint& p = pts[i];
            Sums next = m_sums[i];
            next.n += 1;
            next.k += p.k;
            next.q += p.q;
            next.kk += p.k * p.k;
            next.kq += p.k * p.q;
            next.qq += p.q * p.q;
            m_sums[i + 1] = next;
        }
    }
    // The candidate of the split (see triangleAt), fitted from the sums.
    bool triangleAt(const std::vector<QkPoint>& pts, int split, TriangleFit& out) const {
        const int n = int(pts.size());
        if (split < kMinFreePoints || n - split < kMinCongestedPoints) return false;
        const Sums lo = range(0, split), hi = range(split, n);
        const double vf = lo.kk > 0 ? lo.kq / lo.kk : kNaN;
        const double sxx = hi.kk - hi.k * hi.k / hi.n;
        if (!(sxx > 1e-12 * std::max(1.0, hi.kk))) return false;
        const double b = (hi.kq - hi.k * hi.q / hi.n) / sxx;
        const double a = (hi.q - b * hi.k) / hi.n;
        return accept(pts, vf, a, b, out);
    }
    // The triangle's squared flow residuals over all points.
    double sse(const std::vector<QkPoint>& pts, const TriangleFit& t) const {
        const int n = int(pts.size());
        const int below = pointsBelow(pts, t.kc);
        const Sums lo = range(0, below), hi = range(below, n);
        const double a = -t.w * t.kj, b = t.w;
        const double free = lo.qq - 2 * t.vf * lo.kq + t.vf * t.vf * lo.kk;
        const double congested =
            hi.qq + hi.n * a * a + b * b * hi.kk - 2 * a * hi.q - 2 * b * hi.kq + 2 * a * b * hi.k;
        return std::max(0.0, free) + std::max(0.0, congested);
    }

private:
    struct Sums {
        double n = 0, k = 0, q = 0, kk = 0, kq = 0, qq = 0;
    };
    Sums range(int from, int to) const {
        const Sums& a = m_sums[std::size_t(from)];
        const Sums& b = m_sums[std::size_t(to)];
        return {b.n - a.n, b.k - a.k, b.q - a.q, b.kk - a.kk, b.kq - a.kq, b.qq - a.qq};
    }
    std::vector<Sums> m_sums;
};

// The fit of points sorted by density (see fitTriangle); no intervals.
TriangleFit fitSorted(const std::vector<QkPoint>& pts) {
    const int n = int(pts.size());
    // Every split scored from the running sums; the best one refitted from the points about
    // their means, so that exact points give their triangle exactly.
    const PrefixSums sums(pts);
    int bestSplit = -1;
    TriangleFit best;
    double bestSse = std::numeric_limits<double>::infinity();
    for (int split = 1; split < n; ++split) {
        if (!(pts[split].k > pts[split - 1].k)) continue;
        TriangleFit t;
        if (!sums.triangleAt(pts, split, t)) continue;
        const double s = sums.sse(pts, t);
        if (s < bestSse) {
            bestSse = s;
            bestSplit = split;
            best = t;
        }
    }
    if (bestSplit >= 0) {
        TriangleFit exact;
        if (triangleAt(pts, bestSplit, exact)) best = exact;
        bestSse = sse(best, pts);
    }
    auto consider = [&](int split) {
        TriangleFit t;
        if (!triangleAt(pts, split, t)) return false;
        const double s = sse(t, pts);
        if (!(s < bestSse)) return false;
        bestSse = s;
        best = t;
        return true;
    };
    // The fitted triangle puts each point on the lower of its branches; refit on the points
    // as it assigns them until the assignment holds.
    for (int round = 0; best.congestedFitted && round < 50; ++round) {
        const int split = pointsBelow(pts, best.kc);
        if (!consider(split)) break;
    }
    if (best.congestedFitted) {
        best.freePoints = pointsBelow(pts, best.kc);
        best.congestedPoints = n - best.freePoints;
    } else {
        best.vf = freeSlope(pts, 0, n);
        best.w = best.kj = best.kc = best.qc = kNaN;
        best.freePoints = n;
        best.congestedPoints = 0;
        best.note = "no congested branch: the points support the free-flow line alone";
    }
    best.rmsResidual = std::sqrt(sse(best, pts) / n);
    return best;
}

// Drops non-finite points and sorts the rest by density.
std::vector<QkPoint> usablePoints(const std::vector<QkPoint>& points) {
    std::vector<QkPoint> pts;
    for (const QkPoint& p : points)
        if (std::isfinite(p.k) && std::isfinite(p.q)) pts.push_back(p);
    std::stable_sort(pts.begin(), pts.end(),
                     [](const QkPoint& a, const QkPoint& b) { return a.k < b.k; });
    return pts;
}

basic::Problem notComputable(std::size_t n) {
    return {
        basic::ProblemKind::NotComputable,
        "A fundamental diagram from " + std::to_string(n) + " usable point" + (n == 1 ? "" : "s"),
        {},
        {},
        0};
}

// A value drawn uniformly within its bounds, from the generator's top 53 bits (the same on every
// standard library); the value itself when it has none or they have no width. Uniform because
// the bounds are those of a quantisation, the truth anywhere in its cell, and because it is
// the widest law kept within them (see README). Not cut at 0: a jam's flow reads 0 with
// bounds on both sides, and cutting them would raise every jam point.
double drawWithin(double value, const std::optional<Range>& r, std::mt19937_64& gen) {
    if (!r || !std::isfinite(r->lo) || !std::isfinite(r->hi) || !(r->hi > r->lo)) return value;
    const double u = double(gen() >> 11) * 0x1.0p-53;
    return r->lo + u * (r->hi - r->lo);
}

// The 2.5 % and 97.5 % points of the values (linear between order statistics).
Interval percentileInterval(std::vector<double> v) {
    if (v.empty()) return {kNaN, kNaN};
    std::sort(v.begin(), v.end());
    auto at = [&](double p) {
        const double pos = p * double(v.size() - 1);
        const auto i = std::size_t(std::floor(pos));
        const double f = pos - double(i);
        return i + 1 < v.size() ? v[i] + f * (v[i + 1] - v[i]) : v[i];
    };
    return {at(0.025), at(0.975)};
}

}  // namespace

double fittedFlow(const TriangleFit& f, double k) {
    if (!f.congestedFitted) return f.vf * k;
    return std::min(f.vf * k, f.w * (k - f.kj));
}

basic::Expected<TriangleFit> fitTriangle(const std::vector<QkPoint>& points) {
    const std::vector<QkPoint> pts = usablePoints(points);
    const bool anyDensity =
        std::any_of(pts.begin(), pts.end(), [](const QkPoint& p) { return p.k > 0; });
    if (int(pts.size()) < kMinFreePoints || !anyDensity) return notComputable(pts.size());
    TriangleFit f = fitSorted(pts);
    if (!std::isfinite(f.vf)) return notComputable(pts.size());
    return f;
}

basic::Expected<TriangleFit> fitTriangleWithIntervals(const std::vector<QkPoint>& points, int draws,
                                                      std::uint64_t seed) {
    basic::Expected<TriangleFit> fitted = fitTriangle(points);
    if (!fitted) return fitted;
    TriangleFit f = *fitted;
    const std::vector<QkPoint> pts = usablePoints(points);
    const std::size_t n = pts.size();

    // The generator's raw output mapped to an index by a multiply-shift, so the resamples are
    // the same with every standard library. The points are sorted, so a branch is a range.
    std::mt19937_64 gen(seed);
    std::vector<double> vf, w, kj, kc, qc;
    // The points of each branch are resampled among themselves, so that every resample keeps
    // the branches' sizes (one of few free-flow points would otherwise often lose them all).
    const std::size_t nFree = f.congestedFitted ? std::size_t(f.freePoints) : n;
    std::vector<QkPoint> sample(n);
    auto draw = [&](std::size_t from, std::size_t count) {
        QkPoint p = pts[from + std::size_t((static_cast<unsigned __int128>(gen()) * count) >> 64)];
        p.k = drawWithin(p.k, p.kRange, gen);
        p.q = drawWithin(p.q, p.qRange, gen);
        return p;
    };
    for (int d = 0; d < draws; ++d) {
        for (std::size_t i = 0; i < n; ++i)
            sample[i] = i < nFree ? draw(0, nFree) : draw(nFree, n - nFree);
        std::stable_sort(sample.begin(), sample.end(),
                         [](const QkPoint& a, const QkPoint& b) { return a.k < b.k; });
        if (!std::any_of(sample.begin(), sample.end(), [](const QkPoint& p) { return p.k > 0; }))
            continue;
        const TriangleFit r = fitSorted(sample);
        if (!std::isfinite(r.vf)) continue;
        ++f.draws;
        if (f.congestedFitted && !r.congestedFitted) continue;
        vf.push_back(r.vf);
        if (r.congestedFitted) {
            ++f.congestedDraws;
            w.push_back(r.w);
            kj.push_back(r.kj);
            kc.push_back(r.kc);
            qc.push_back(r.qc);
        }
    }
    f.vfCi = percentileInterval(vf);
    f.wCi = percentileInterval(w);
    f.kjCi = percentileInterval(kj);
    f.kcCi = percentileInterval(kc);
    f.qcCi = percentileInterval(qc);
    return f;
}

}  // namespace fit
