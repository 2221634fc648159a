// SPDX-License-Identifier: MIT
// The fitted fundamental diagram in words: the marker line of the measurement log and the note
// of the status area.
#pragma once

#include <string>

#include "fit/triangle_fit.h"

namespace fit {

// "**FUNDAMENTAL DIAGRAM:** lane 1, 40 points (12 free, 28 congested): vf 90.1 km/h
// (89.5 to 90.8), w -19.8 km/h (-20.4 to -19.1), kj 121.4 veh/km (119.9 to 123.0), kc 21.8
// veh/km (21.1 to 22.5), qc 1966 veh/h (1900 to 2030), 95 % bootstrap intervals"; a free-flow
// fit names vf alone and the reason.
std::string fitMarker(int lane, const TriangleFit& f);
// The same for the status area, without the marker.
std::string fitNote(int lane, const TriangleFit& f);

}  // namespace fit
