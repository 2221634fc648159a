// SPDX-License-Identifier: MIT
// The row of an Edie measurement: the same row whoever measures (the window's gestures and
// batches, or `kymolane measure`).
#pragma once

#include "measure/crossing.h"
#include "measure/edie_result.h"
#include "model/scales.h"
#include "results/result_row.h"

namespace results {

// The row of `result` measured on lane image `lane` (from 1): the region as counted (after the
// snaps of its sides), the crossings, the totals (D and T with their factor 15: veh km and
// veh h), q, k and v. Logged unless the caller says otherwise; time and set are the caller's.
ResultRow edieRow(Kind kind, int lane, const measure::EdieResult& result,
                  const measure::Scales& scales);

// The bounds of a line's flow, 3600 n / T, from those of its count into the row's q_low and
// q_high. A vertical line (no time span) has none.
void putLineFlowBounds(ResultRow& row, const measure::SideCount& count, double durationS,
                       const measure::Segment& line, const measure::Scales& scales);

}  // namespace results
