// SPDX-License-Identifier: MIT
// The flow-density (q-k) diagram of each lane image: its frame and axes, and one point per
// logged Edie measurement.
#pragma once

#include <cstdint>
#include <optional>

#include "qk/qk_parts.h"

namespace qk {

// When live_grafs draws the frames: at once, or when a diagram is next reached (model::Diagrams),
// which start-up asks for, so that a session that never reaches a diagram loads no fonts.
// Whoever holds a diagram's surface across the call must have them drawn at once.
enum class FrameDrawing { Now, WhenReached };
// live_grafs: clears and redraws the empty frame of every diagram picLg(0..ML), side
// S = 20 x qkSize pixels (halves to even), and bakes it into the picture so that Cls brings the
// empty frame back. A size whose S lies outside 1..2000 keeps the frames as they are.
void live_grafs(const Parts& parts, FrameDrawing when = FrameDrawing::Now);
// drawQK: the point (density veh/km, flow veh/h) on the active image's diagram picLg(ActivePic),
// kept in its drawing layer, joined to the previous point of its series, with its labels. G,
// the measurement's image, is not used. Leaves the diagram's AutoRedraw off. The point is
// remembered for the fit with the bounds of its k and q, where the measurement gave them.
void drawQK(const Parts& parts, double dens_prt, double flux_prt, int G, std::int32_t clr1,
            std::optional<model::QkState::Bounds> kBounds = std::nullopt,
            std::optional<model::QkState::Bounds> qBounds = std::nullopt);
// The bounds of the point (k, q) just drawn as error bars across it, k from kLow to kHigh and
// q from qLow to qHigh, cut at the diagram's axes, in the point's colour.
void drawQKBounds(const Parts& parts, double k, double q, double kLow, double kHigh, double qLow,
                  double qHigh, std::int32_t colour);
// The change handlers of txtKj and txtQmax: a positive number becomes Kjam or Qmax and every
// frame is redrawn; any other text keeps the last valid value and redraws nothing (a status
// note tells the user unless the box is empty).
void txtKj_Change(const Parts& parts);
void txtQmax_Change(const Parts& parts);

}  // namespace qk
