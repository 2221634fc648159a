// SPDX-License-Identifier: MIT
#include "qk/fitted_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qk {
namespace {

constexpr surface::Colour kRed = surface::rgb(220, 0, 0);

}  // namespace

// Bounds a point lacks stay empty in the fit's form, so they are not mistaken for a range of zero
// width.
std::vector<fit::QkPoint> diagramPoints(const Parts& parts, int slot) {
    std::vector<fit::QkPoint> out;
    const auto range = [](const std::optional<model::QkState::Bounds>& b) {
        return b ? std::optional(fit::Range{b->low, b->high}) : std::nullopt;
    };
    for (const model::QkState::Point& p : parts.qk.pointsOf(slot))
        out.emplace_back(p.k, p.q, range(p.kBounds), range(p.qBounds));
    return out;
}

void drawFittedDiagram(const Parts& parts, int slot, const fit::TriangleFit& f) {
    if (slot < 0 || slot >= static_cast<int>(parts.lanes.picLg.size())) return;
    const model::QkState& qk = parts.qk;
    // Kjam and Qmax divide in the placing below. Written as !(x > 0), the test turns away NaN as
    // well as zero and negative values.
    if (!(qk.Kjam > 0) || !(qk.Qmax > 0) || !std::isfinite(f.vf)) return;
    surface::Surface& p = *parts.lanes.picLg[slot];
    // As drawQK places a point.
    auto column = [&](double k) { return qk.qkX0[0] + qk.qkWidth * k / qk.Kjam; };
    auto row = [&](double q) { return qk.qkY0[0] - (q / qk.Qmax) * qk.qkHeight; };
    // A branch from (k0, q0) to (k1, q1), cut where it leaves the frame 0..Kjam x 0..Qmax.
    auto branch = [&](double k0, double q0, double k1, double q1) {
        // s0 and s1 bound the part of the branch inside the frame, as fractions of its length.
        // From (0, 0) to (50, 3000) with Qmax 2000 the flow limits s1 to 2000 / 3000, so the line
        // ends at k = 33.3, q = 2000.
        double s0 = 0, s1 = 1;
        const double dk = k1 - k0, dq = q1 - q0;
        for (const auto [d, lo, hi, from] : {std::array<double, 4>{dk, 0, qk.Kjam, k0},
                                             std::array<double, 4>{dq, 0, qk.Qmax, q0}}) {
            if (d == 0) {
                // A branch with no change along this axis cannot be divided by d: it lies wholly
                // outside the limits or is not cut by them.
                if (from < lo || from > hi) return;
                continue;
            }
            const double a = (lo - from) / d, b = (hi - from) / d;
            // min and max put the two cuts in order, since a negative d, as the flow has on the
            // falling branch, swaps them.
            s0 = std::max(s0, std::min(a, b));
            s1 = std::min(s1, std::max(a, b));
        }
        if (!(s1 > s0)) return;
        // Two pixels wide, so that it stands out from the lines that join a series' points.
        for (const double wide : {0.0, 1.0})
            p.line(column(k0 + s0 * dk), row(q0 + s0 * dq) + wide, column(k0 + s1 * dk),
                   row(q0 + s1 * dq) + wide, kRed);
    };
    p.setAutoRedraw(true);
    p.setScaleMode(surface::ScaleMode::Pixels);
    if (f.congestedFitted) {
        branch(0, 0, f.kc, f.qc);
        branch(f.kc, f.qc, f.kj, 0);
    } else {
        // The free-flow line ends at whichever side it meets first. With Kjam 150, Qmax 2000 and
        // vf 100 that is k = 20 at the top; with vf 0 the quotient is infinite and Kjam is taken.
        const double k = std::min(qk.Kjam, qk.Qmax / f.vf);
        branch(0, 0, k, f.vf * k);
    }
    p.setAutoRedraw(false);
}

}  // namespace qk
