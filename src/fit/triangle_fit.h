// SPDX-License-Identifier: MIT
// The triangular fundamental diagram fitted to flow-density points: a free-flow branch through
// the origin, q = vf k, and a congested branch, q = w (k - kj), meeting at the capacity point
// (kc, qc). Least squares on the two branches, with the break between them chosen by the fit;
// 95 % intervals by a bootstrap over the points and over where each measurement's truth lies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "basic/expected.h"

namespace fit {

// Where a measured value's truth lies: the bounds its measurement gives (for an Edie
// measurement those of measure::edieBounds, a 95 % interval of the pixel quantisation).
struct Range {
    double lo = 0;
    double hi = 0;
};

struct QkPoint {
    double k = 0;  // density, veh/km
    double q = 0;  // flow, veh/h
    // The bounds of k and q, where known; a point without them (or with zero-width ones) is
    // taken as exact.
    std::optional<Range> kRange, qRange;

    QkPoint() = default;
    QkPoint(double density, double flow, std::optional<Range> kBounds = std::nullopt,
            std::optional<Range> qBounds = std::nullopt)
        : k(density), q(flow), kRange(kBounds), qRange(qBounds) {}
};

// A 95 % interval; lo = hi = NaN when no resample gave the parameter.
struct Interval {
    double lo = 0;
    double hi = 0;
    bool covers(double v) const { return lo <= v && v <= hi; }
};

// Fewest points a branch is fitted from: the free-flow line from two (one parameter, one
// degree of freedom left), the congested line from three (two parameters).
inline constexpr int kMinFreePoints = 2;
inline constexpr int kMinCongestedPoints = 3;
// Resamples of the bootstrap and its seed: the same points give the same intervals.
inline constexpr int kBootstrapDraws = 1000;
inline constexpr std::uint64_t kBootstrapSeed = 20240611;

// The fitted diagram. With congestedFitted false only vf is fitted (the points support no
// congested branch, see fitTriangle) and w, kj, kc, qc are NaN.
struct TriangleFit {
    bool congestedFitted = false;
    double vf = 0;            // free-flow speed, km/h (veh/h over veh/km)
    double w = 0;             // wave speed of the congested branch, km/h, negative
    double kj = 0;            // jam density, veh/km
    double kc = 0;            // critical density, veh/km, where the branches meet
    double qc = 0;            // capacity, veh/h, vf kc
    int freePoints = 0;       // points on the free-flow branch (k below the break)
    int congestedPoints = 0;  // points on the congested branch
    double rmsResidual = 0;   // veh/h, over all points
    // 95 % intervals; those of the congested parameters only with congestedFitted.
    Interval vfCi, wCi, kjCi, kcCi, qcCi;
    int draws = 0;           // bootstrap resamples drawn
    int congestedDraws = 0;  // of them, those that supported a congested branch
    // Why the congested branch was not fitted, "" when it was.
    std::string note;
};

// The least-squares triangle through the points (points with a non-finite k or q are left
// out): q = min(vf k, w (k - kj)), the sum of squared flow residuals over all points least.
// Each split of the points by density between two neighbouring densities gives a candidate:
// the free-flow line through the origin fitted to the points below, the congested line to
// those above (at least kMinFreePoints and kMinCongestedPoints), kept when the free line rises,
// the congested one falls and they meet at a positive density below kj. The best candidate is
// then refitted on the points as its own break divides them until that division holds. When
// no split gives a triangle, the free-flow line alone is fitted through all points and `note`
// says so. Refused with fewer than kMinFreePoints usable points or no positive density.
basic::Expected<TriangleFit> fitTriangle(const std::vector<QkPoint>& points);

// fitTriangle with its 95 % intervals: percentile intervals of each parameter over `draws`
// refits of resampled points, drawn from a generator seeded with `seed`. Each resample draws
// with replacement as many points from each fitted branch as it holds, and its fit chooses
// its own break. A drawn point with bounds is placed anywhere within them, k and q each
// uniformly and independently (see drawWithin), so that the intervals hold the measurements'
// quantisation as well as their scatter; points without bounds are taken as they are (and
// cost the generator nothing, so exact points give the intervals they always gave).
// Resamples that no longer support a congested branch are counted in `draws` but give no
// parameters.
basic::Expected<TriangleFit> fitTriangleWithIntervals(const std::vector<QkPoint>& points,
                                                      int draws = kBootstrapDraws,
                                                      std::uint64_t seed = kBootstrapSeed);

// The fitted flow at density k: min(vf k, w (k - kj)), or vf k on a free-flow fit.
double fittedFlow(const TriangleFit& fit, double k);

}  // namespace fit
