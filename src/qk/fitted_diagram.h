// SPDX-License-Identifier: MIT
// The fitted fundamental diagram drawn over the points of a q-k diagram.
#pragma once

#include "fit/triangle_fit.h"
#include "qk/qk_parts.h"

namespace qk {

// The points the diagram of image `slot` shows, as the fit takes them.
std::vector<fit::QkPoint> diagramPoints(const Parts& parts, int slot);

// Draws the fitted triangle (or the free-flow line alone) in red on diagram picLg(slot), in the
// scale its points are placed with, kept in its drawing layer like them and cut at its frame.
void drawFittedDiagram(const Parts& parts, int slot, const fit::TriangleFit& f);

}  // namespace qk
