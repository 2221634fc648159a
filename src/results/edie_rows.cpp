// SPDX-License-Identifier: MIT
#include "results/edie_rows.h"

#include "measure/bounds.h"

namespace results {

// Fills result rows from Edie measurements and line counts. edieRow builds a whole row: corners,
// count and totals first, then q, k and v, and last the bounds that edieBounds derives from the
// same result. putLineFlowBounds only adds flow bounds to a row its caller has already made.
ResultRow edieRow(Kind kind, int lane, const measure::EdieResult& e,
                  const measure::Scales& scales) {
    ResultRow r;
    r.lane = lane;
    r.kind = kind;
    r.corners = cornersOf(e.sums.counted, scales);
    r.count = static_cast<int>(e.sums.crossings.size());
    r.tdtVehKm = 15 * e.D;
    r.ttsVehH = 15 * e.T;
    r.qVehH = e.q;
    r.kVehKm = e.k;
    r.vKmH = e.v;
    // The bounds of each value it has (measure/bounds.h).
    const measure::EdieBounds b = measure::edieBounds(e, scales);
    // Bounds go in only beside a value, so the row never shows a low and high for a q, k or v that
    // is missing.
    const auto put = [](const std::optional<double>& value,
                        const std::optional<measure::Interval>& bounds, std::optional<double>& low,
                        std::optional<double>& high) {
        if (!value || !bounds) return;
        low = bounds->low;
        high = bounds->high;
    };
    put(r.qVehH, b.q, r.qLow, r.qHigh);
    put(r.kVehKm, b.k, r.kLow, r.kHigh);
    put(r.vKmH, b.v, r.vLow, r.vHigh);
    return r;
}

void putLineFlowBounds(ResultRow& row, const measure::SideCount& count, double durationS,
                       const measure::Segment& line, const measure::Scales& scales) {
    // Only exactly equal ends count as vertical. The row's q_low and q_high then stay as they
    // were, as they also do when lineBounds gives no flow.
    if (line.xb - line.xa == 0.0f) return;
    // No traced speeds here: the reach of their spans does not matter.
    if (const auto flow = measure::lineBounds(count, durationS, {}, 0, scales).flow) {
        row.qLow = flow->low;
        row.qHigh = flow->high;
    }
}

}  // namespace results
