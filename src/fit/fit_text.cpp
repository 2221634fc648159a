// SPDX-License-Identifier: MIT
#include "fit/fit_text.h"

#include <cmath>

#include "basic/numtext.h"

namespace fit {
namespace {

// Puts a triangle fit into one line of text. fitMarker and fitNote wrap the same wording from
// body, which formats each figure through value; an interval is added only when both its bounds
// are finite.
std::string value(const char* name, double v, const Interval& ci, int decimals, const char* unit) {
    std::string s = std::string(name) + " " + basic::formatFixed(v, decimals) + " " + unit;
    if (std::isfinite(ci.lo) && std::isfinite(ci.hi))
        s += " (" + basic::formatFixed(ci.lo, decimals) + " to " +
             basic::formatFixed(ci.hi, decimals) + ")";
    return s;
}

std::string body(int lane, const TriangleFit& f) {
    const int n = f.freePoints + f.congestedPoints;
    std::string s =
        "lane " + std::to_string(lane) + ", " + std::to_string(n) + " point" + (n == 1 ? "" : "s");
    if (f.congestedFitted)
        s += " (" + std::to_string(f.freePoints) + " free, " + std::to_string(f.congestedPoints) +
             " congested)";
    s += ": " + value("vf", f.vf, f.vfCi, 1, "km/h");
    // Without a congested branch fitSorted leaves these four as NaN, so they are not printed.
    if (f.congestedFitted) {
        s += ", " + value("w", f.w, f.wCi, 1, "km/h");
        s += ", " + value("kj", f.kj, f.kjCi, 1, "veh/km");
        s += ", " + value("kc", f.kc, f.kcCi, 1, "veh/km");
        s += ", " + value("qc", f.qc, f.qcCi, 0, "veh/h");
    }
    // draws counts the resamples that gave a finite vf, so the intervals are mentioned only if
    // some did.
    if (f.draws > 0) s += ", 95 % bootstrap intervals";
    if (!f.note.empty()) s += "; " + f.note;
    return s;
}

}  // namespace

std::string fitMarker(int lane, const TriangleFit& f) {
    return "**FUNDAMENTAL DIAGRAM:** " + body(lane, f);
}

std::string fitNote(int lane, const TriangleFit& f) {
    return "Fundamental diagram of " + body(lane, f) + ".";
}

}  // namespace fit
