// SPDX-License-Identifier: MIT
// The flow-density (q-k) diagram of each lane image: its frame and axes, and one point per
// logged Edie measurement.
#pragma once

#include <cstdint>

#include "app/form.h"

namespace qk {

// live_grafs: clears and redraws the empty frame of every diagram picLg(0..ML).
void live_grafs(app::Form& form);
// drawQK: the point (density veh/km, flow veh/h) on the active image's diagram, joined to the
// previous point of its series, with its labels.
void drawQK(app::Form& form, double dens_prt, double flux_prt, int G, std::int32_t clr1);
// The change handlers of txtKj and txtQmax: redraw every frame.
void txtKj_Change(app::Form& form);
void txtQmax_Change(app::Form& form);
// Installs the two change handlers in the form.
void installChangeHandlers(app::Form& form);

}  // namespace qk
