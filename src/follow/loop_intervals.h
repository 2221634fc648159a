// SPDX-License-Identifier: MIT
// The counting intervals of a virtual loop detector: rectangles side by side along time at one
// place of a lane image.
#pragma once

#include <array>

#include "model/quad.h"

namespace follow {

// Counting intervals of a loop-detector batch.
inline constexpr int kLoopIntervals = 22;

// The intervals of a loop at (x, y), each dtp columns wide and dxp rows high (pixels), the
// first starting one column after x, each next one a column after the one before ends. Rows
// run from y down to y + dxp. Every corner is single precision, and each interval starts from
// the stored corner of the one before, so rounding accumulates as in the corner tables.
std::array<measure::Quad, kLoopIntervals> loopIntervals(double x, double y, double dtp, double dxp);

}  // namespace follow
