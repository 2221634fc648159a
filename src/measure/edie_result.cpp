// SPDX-License-Identifier: MIT
#include "measure/edie_result.h"

#include "basic/numtext.h"

namespace measure {

namespace {

// A slightly negative flow is taken for counting noise.
constexpr double kNoiseFlow = -50;

// A side of the region as a segment from corner a to corner b (0-based).
Segment side(const Quad& q, int a, int b) {
    return {q.X[a], q.Y[a], q.X[b], q.Y[b]};
}
// Counts the side from corner a to corner b onto `count` and keeps its snapped end point b.
// The runs it meets are marked with the side's number.
void countOnto(const surface::Surface& pic, Quad& q, int a, int b, const CountRules& rules,
               SideRules sides, SideCount& count, int number) {
    const std::size_t before = count.runs.size();
    countSideOnto(pic, side(q, a, b), rules, sides, count);
    for (std::size_t i = before; i < count.runs.size(); ++i) count.runs[i].side = number;
    q.X[b] = count.segment.xb;
    q.Y[b] = count.segment.yb;
}

// The area A in km*h without the factor 225 and before the division by xf and tf, from the
// region's corners. FourSides: the rectangle or parallelogram of a gesture; EntryExitSides:
// the band along the wave line that area following builds.
double rawArea(const Quad& r, const Scales& scales, const EdieOptions& options) {
    const double X1 = r.X[0], Y1 = r.Y[0], X2 = r.X[1], Y2 = r.Y[1];
    const double X3 = r.X[2], Y3 = r.Y[2], X4 = r.X[3], Y4 = r.Y[3];
    if (options.rule == CornerRule::FourSides)
        return basic::toSingle((X4 - X1) * (Y2 - Y1) / 1000 / 60);
    const double s = (Y2 - Y1) / (X1 - X2 + 1e-10);
    const double w = -options.waveSpeedKmh * (1000.0 / 60) * scales.xf / scales.tf;
    if (w == 0) return basic::toSingle((X3 - X2) * (Y3 - Y1) / 1000 / 60);
    if (s < 0.01) return basic::toSingle((X1 - X2) * (Y3 - Y1) / 1000 / 60);
    const double d1 = Y3 - Y1, d2 = Y3 - Y2, d3 = Y3 - Y4;
    const double S = (X3 - X2) + d2 / s;
    const double S2 = (X4 - X3) + d3 / w;
    return 0.5 * ((S + S2) * d1 - S * d2 - S2 * d3) / 1000 / 60;
}

}  // namespace

EdieSums countRegion(const surface::Surface& pic, const Quad& region, CornerRule rule,
                     const CountRules& rules) {
    Quad q = region;
    // The entry sides and then the exit sides run on one list: the exit count takes it over
    // once the entries are done.
    SideCount in, out;
    in.crossings.reserve(64);
    in.runs.reserve(64);
    if (rule == CornerRule::EntryExitSides) {
        countOnto(pic, q, 1, 2, rules, {}, in, 2);
        out.crossings = std::move(in.crossings);
        out.runs = std::move(in.runs);
        countOnto(pic, q, 0, 3, rules, {}, out, 4);
    } else {
        countOnto(pic, q, 0, 1, rules, {}, in, 1);
        // Sides 2 and 3 both end at P3: both read its pixels (probeAtEnd), so that a trajectory
        // through it is met on both, an entry and an exit, or on neither.
        countOnto(pic, q, 1, 2, rules, {.skipRunAtStart = in.endsInRun, .probeAtEnd = true}, in, 2);
        out.crossings = std::move(in.crossings);
        out.runs = std::move(in.runs);
        countOnto(pic, q, 3, 2, rules, {.probeAtEnd = true}, out, 3);
        countOnto(pic, q, 0, 3, rules, {.skipRunAtEnd = out.startsInRun}, out, 4);
    }
    return {in.sumRows, in.sumCols,          out.sumRows, out.sumCols, std::move(out.crossings),
            q,          std::move(out.runs), rule};
}

EdieResult measureRegion(const surface::Surface& pic, const Quad& region, const Scales& scales,
                         const EdieOptions& options) {
    EdieResult r;
    r.sums = countRegion(pic, region, options.rule, options.count);
    const EdieSums& s = r.sums;
    // Counted in lane-image pixels: D in km and T in h without the factor 15.
    r.D = (s.sxIn - s.sxOut) / 1000 / scales.xf;
    r.T = (s.stOut - s.stIn) / 60 / scales.tf;
    r.A = rawArea(s.counted, scales, options) / scales.xf / scales.tf;
    if (r.A > 0) {
        if (r.T > 0) r.v = r.D / r.T;
        r.q = r.D / r.A / 15;
        r.k = r.T / r.A / 15;
    }
    if (kNoiseFlow < r.q && r.q < 0) {
        r.q = 0;
        r.v = 0;
    }
    return r;
}

bool loggable(const EdieResult& result, double qmax) {
    const double k = result.k.value_or(0);
    return k >= kMinDensity && result.q >= 0 && k <= kMaxDensity && result.q <= qmax;
}

}  // namespace measure
