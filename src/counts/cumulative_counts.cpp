// SPDX-License-Identifier: MIT
#include "counts/cumulative_counts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "basic/numtext.h"

namespace counts {
namespace {

basic::Problem offPicture(double xM) {
    return {basic::ProblemKind::NotComputable,
            "A count at " + basic::numberText(xM) + " m (off the picture)",
            {},
            {},
            0};
}

}  // namespace

// Turns the distance into a pixel row, lets the crossing counter walk that row from the first
// column to the last, and converts each crossing's column to seconds. The scales are checked
// before they are used for the row, and each refusal returns before anything is counted.
basic::Expected<CountLine> countLine(const surface::Surface& pic, const measure::Scales& scales,
                                     double xM, const measure::CountRules& rules) {
    if (!scales.usable()) return basic::scalesNotUsable(scales.segLength, scales.tf, scales.xf);
    if (!pic.hasPicture()) return basic::noPicture(0);
    const double row = scales.rowOfDistance(xM);
    // A row that is not finite is refused before rowInside sees it.
    if (!std::isfinite(row) || !pic.rowInside(row)) return offPicture(xM);
    const float y = static_cast<float>(row);
    // Columns run from 0, so the last one is the width less 1.
    const float xEnd = static_cast<float>(pic.clientWidth() - 1);
    // Horizontal already: no snap can turn it.
    measure::CountRules along = rules;
    along.snapTolerance = 0;
    const measure::SideCount count = measure::countSide(pic, {0, y, xEnd, y}, along);
    CountLine line{xM, row, {}};
    line.timesS.reserve(count.crossings.size());
    for (const measure::Crossing& c : count.crossings)
        line.timesS.push_back(scales.timeOfColumnMin(c.col) * 60.0);
    return line;
}

// The binary search needs timesS in ascending order. upper_bound stops after equal times, so a
// crossing exactly at tS counts: times 2, 5, 5, 9 and tS = 5 give 3.
int countBy(const CountLine& line, double tS) {
    return int(std::upper_bound(line.timesS.begin(), line.timesS.end(), tS) - line.timesS.begin());
}

// The i-th crossing is the point (t[i], i + 1), and the slope is the covariance sum over the time
// sum. Times 2, 4, 6 have means 4 and 2, so stt = 8, stn = 4 and the flow is 3600 * 4 / 8 = 1800
// veh/h.
double fittedFlowVph(const CountLine& line) {
    const auto& t = line.timesS;
    const double n = double(t.size());
    if (t.size() < 2) return 0;
    double mt = 0, mn = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        mt += t[i];
        mn += double(i + 1);
    }
    mt /= n;
    mn /= n;
    double stt = 0, stn = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        stt += (t[i] - mt) * (t[i] - mt);
        stn += (t[i] - mt) * (double(i + 1) - mn);
    }
    // If all crossings share one time, stt is 0 and no slope exists; the result is then 0 rather
    // than a division by zero.
    return stt > 0 ? 3600.0 * stn / stt : 0;
}

basic::Expected<TwoLineCounts> countTwoLines(const surface::Surface& pic,
                                             const measure::Scales& scales, double x1M, double x2M,
                                             const measure::CountRules& rules) {
    // Written as a negated comparison so that a NaN distance is refused too, along with equal or
    // reversed lines.
    if (!(x1M < x2M))
        return basic::Problem{basic::ProblemKind::NotComputable,
                              "A count between " + basic::numberText(x1M) + " m and " +
                                  basic::numberText(x2M) + " m (the first must lie upstream)",
                              {},
                              {},
                              0};
    auto up = countLine(pic, scales, x1M, rules);
    if (!up) return up.problem();
    auto down = countLine(pic, scales, x2M, rules);
    if (!down) return down.problem();
    TwoLineCounts c{*std::move(up), *std::move(down), 0, {}};
    // The vehicles inside the section at the start: the first column walked downwards from x2's
    // row to x1's (upstream is down the picture).
    measure::CountRules across = rules;
    across.snapTolerance = 0;
    // The downstream line has the smaller row, so the walk down column 0 starts there.
    const float top = static_cast<float>(c.downstream.row);
    const float bottom = static_cast<float>(c.upstream.row);
    // A vehicle on x1 itself at the start is counted as it crosses x1, not here.
    c.vehiclesAtStart =
        int(measure::countSide(pic, {0, top, 0, bottom}, across, {false, true}).crossings.size());
    const auto& t1 = c.upstream.timesS;
    const auto& t2 = c.downstream.timesS;
    // Pairs crossings by order alone: with 2 vehicles at the start, t2[2] is matched with t1[0],
    // t2[3] with t1[1]. If x2 has no more crossings than there were vehicles at the start, the
    // loop does not run and no travel times result.
    for (std::size_t j = std::size_t(c.vehiclesAtStart); j < t2.size(); ++j) {
        const std::size_t i = j - std::size_t(c.vehiclesAtStart);
        // No crossing of x1 is left to pair with, and later ones of x2 would have none either.
        if (i >= t1.size()) break;
        c.travelTimesS.push_back(t2[j] - t1[i]);
    }
    return c;
}

// Both counts include crossings exactly at tS, so at equal times this gives the number after both,
// while the CSV shows an intermediate row. With 2 at the start, 5 crossings of x1 and 4 of x2, it
// is 3.
int vehiclesBetween(const TwoLineCounts& c, double tS) {
    return c.vehiclesAtStart + countBy(c.upstream, tS) - countBy(c.downstream, tS);
}

}  // namespace counts
