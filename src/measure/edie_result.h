// SPDX-License-Identifier: MIT
// Edie's generalized definitions over a region of a lane image, as values: the crossings of
// the region's sides, and from them flow, density and space-mean speed.
#pragma once

#include <optional>
#include <vector>

#include "measure/crossing.h"
#include "model/quad.h"
#include "model/scales.h"
#include "surface/surface.h"

namespace measure {

// Which sides are counted, and the area they bound.
enum class CornerRule {
    FourSides,       // sides 1-4 with the shared-corner rule (countRegion); a parallelogram
    EntryExitSides,  // Platoon mode: sides 2 and 4 only; the band along the wave line
};

struct EdieOptions {
    CornerRule rule = CornerRule::FourSides;
    double waveSpeedKmh = 0;  // the wave line of the platoon band (EntryExitSides only)
    CountRules count{};
};

// The sums of the entry sides (1 and 2) and the exit sides (3 and 4), in lane-image pixels.
struct EdieSums {
    double sxIn = 0, stIn = 0, sxOut = 0, stOut = 0;
    std::vector<Crossing> crossings;  // sides 1, 2, 3, 4 in turn (Platoon: 2, 4)
    Quad counted;                     // the region after the snaps of its sides' end points
    std::vector<RunSpan> runs;        // every run the walks met, each with its side
    CornerRule rule = CornerRule::FourSides;
};

// The limits a measurement must keep to be logged and plotted (Qmax is the user's).
inline constexpr double kMinDensity = -30;
inline constexpr double kMaxDensity = 200;

struct EdieResult {
    EdieSums sums;
    double D = 0;  // km, without the factor 15
    double T = 0;  // h, without the factor 15
    double A = 0;  // km h, without the factor 225
    double q = 0;  // veh/h; 0 where the area is not positive or the flow is counting noise
    std::optional<double> k, v;  // veh/km and km/h; none where the area (or T) is not positive
    // The flow as the log and the last measurement keep it.
    float qSingle() const { return static_cast<float>(q); }
};

// Counts the region's sides. FourSides: with one running count in the order side 1 (P1->P2,
// entry), 2 (P2->P3, entry), 3 (P4->P3, exit), 4 (P1->P4, exit); each side walks from the
// corners as the sides before it left them (snapped).
//
// Corner rule. Sides 1 and 2 both probe corner P2, sides 3 and 4 both probe corner P4, so a
// trajectory through one of those corners would be met twice: two entries or two exits. The
// neighbouring side that meets it second leaves it out:
// - side 1 reports whether its last crossing's run reached P2 (the run ended with the cursor
//   beyond the side's end); if so, a crossing that side 2 finds at P2 itself, its very first
//   probe position, is walked through without being counted;
// - side 3 reports whether it found a crossing at P4 itself, its first probe position; if so,
//   side 4's last crossing is not counted when its run reaches P4.
// In EntryExitSides only sides 2 and 4 are counted, so nothing is met twice and nothing is
// skipped. Corners P1 (sides 1 and 4) and P3 (sides 2 and 3) join an entry side to an exit
// side: a trajectory met there on both counts as an entry and an exit within a pixel of each
// other, which leaves D and T all but unchanged, so those corners need no rule. Sides 1 and 4
// both start with a probe at P1; sides 2 and 3 both end with one at P3, also where their
// steps stop a fraction short of it (SideRules::probeAtEnd), so both read P3's pixels.
EdieSums countRegion(const surface::Surface& pic, const Quad& region, CornerRule rule,
                     const CountRules& rules = {});

// Counts the region (countRegion) and makes D, T, A, q, k and v with the scales. A flow
// between -50 and 0 is taken for counting noise: it becomes 0, and the speed with it.
EdieResult measureRegion(const surface::Surface& pic, const Quad& region, const Scales& scales,
                         const EdieOptions& options);

// Whether a measurement goes to the log and the q-k diagram: kMinDensity <= k <= kMaxDensity
// (a missing k counts as 0) and 0 <= q <= qmax.
bool loggable(const EdieResult& result, double qmax);

}  // namespace measure
