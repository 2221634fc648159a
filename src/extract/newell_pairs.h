// SPDX-License-Identifier: MIT
// Newell's shift per leader-follower pair: in congestion the follower's path is the leader's
// shifted by a time tau and a distance d, x_f(t) = x_l(t - tau) - d. Fitted for every
// consecutive pair of paths by least squares over the part of the follower's path that is
// congested.
#pragma once

#include <optional>
#include <vector>

#include "extract/path.h"
#include "model/quad.h"
#include "model/scales.h"

namespace extract {

struct NewellOptions {
    // A piece of path slower than this share of the lane's free speed is congested; the free
    // speed is the 90th percentile of the speeds of all the lane's pieces.
    double slowShare = 0.5;
    // The congested part runs from the follower's first slow piece to this long after its
    // last, so it holds the way out of the queue, where the follower still copies its leader.
    double afterS = 10;
    // And from this long after its first slow piece: the column it reached the queue in also
    // holds ink of its free approach, which lies behind its shifted leader.
    double settleS = 0.5;
    double maxTauS = 5;  // the shifts tried: 0 .. maxTauS
    // Only followers whose congested part starts inside this region's bounding box, and only
    // their points inside it; the whole lane when none.
    std::optional<measure::Quad> box;
};

struct NewellPair {
    int leader = 0;  // path ids
    int follower = 0;
    double tauS = 0;
    double dM = 0;
    double residualM = 0;       // root mean square of x_f(t) - (x_l(t - tau) - d)
    double fromS = 0, toS = 0;  // the time span of the follower's points used
    int points = 0;
};

// The pairs in order of the follower's id; a follower without a congested part, without a
// leader over it or with fewer than 4 points is left out.
std::vector<NewellPair> newellPairs(const std::vector<Path>& paths, const measure::Scales& scales,
                                    const NewellOptions& options = {});

// Median and quartiles of a set of values (linear between order statistics); all 0 when empty.
struct Quartiles {
    double q1 = 0, median = 0, q3 = 0;
};
Quartiles quartiles(std::vector<double> values);

// Counts of values in `bins` equal bins over the median +- 4 interquartile ranges (at least
// +- 2 % of the median, or +- 1 when it is 0), so that a few far values do not flatten the rest;
// those beyond are counted below and above.
struct Histogram {
    double lo = 0, width = 0;
    std::vector<int> counts;
    int below = 0, above = 0;
};
Histogram histogram(const std::vector<double>& values, int bins);

}  // namespace extract
