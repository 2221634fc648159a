// SPDX-License-Identifier: MIT
// The texts of an Edie measurement, as values: the readout, the log record and the note of a
// measurement outside the log's limits, the same bytes whoever measures.
#pragma once

#include <string>

#include "basic/print_line.h"
#include "measure/edie_result.h"
#include "model/quad.h"
#include "model/scales.h"

namespace measure {

// "v = … km/hr, k = … veh/km, and q = … veh/hr", one decimal; a value that has none is "-".
std::string readoutText(const EdieResult& result);

// The log record of a region of lane image `laneNumber` (1-based) in its own pixels: the lane
// number, v and k (empty items where they have none), q as the log keeps it (single
// precision), the position L - 15 Y1 / xf (metres) and the distance between corners P1 and P4
// less four pixels each way.
basic::PrintLine recordLine(int laneNumber, const EdieResult& result, const Quad& lane,
                            const Scales& scales);

// The note of a single measurement that lies outside the log's limits (see loggable).
std::string outsideLimitsText(const EdieResult& result, double qmax);

}  // namespace measure
