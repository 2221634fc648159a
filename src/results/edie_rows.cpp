// SPDX-License-Identifier: MIT
#include "results/edie_rows.h"

namespace results {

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
    return r;
}

}  // namespace results
