// SPDX-License-Identifier: MIT
#include "measure/edie_text.h"

#include <cmath>
#include <optional>

#include "basic/numtext.h"

namespace measure {

namespace {

// How a value that has none shows in the readout: the same dash as the line readout's.
constexpr char kNoValue[] = "-";

// A missing value stays apart from a true zero: an empty optional prints the dash, while 0 prints
// as a number.
std::string fixed1(const std::optional<double>& v) {
    return v ? basic::formatFixed(*v, 1) : kNoValue;
}

}  // namespace

std::string readoutText(const EdieResult& r) {
    return "v = " + fixed1(r.v) + " km/hr, k = " + fixed1(r.k) +
           " veh/km, and q = " + basic::formatFixed(r.q, 1) + " veh/hr";
}

basic::PrintLine recordLine(int laneNumber, const EdieResult& r, const Quad& lane,
                            const Scales& scales) {
    basic::PrintLine line;
    line.number(laneNumber);
    // A missing speed or density still takes its place as an empty item, so the flow after them
    // keeps its position in the record.
    for (const auto& item : {r.v, r.k}) {
        if (item)
            line.number(*item);
        else
            line.empty();
    }
    line.number(r.qSingle());
    // Row 0 lies at the full segment length: with length 500, Y1 = 40 and xf = 2 the position is
    // 500 - 300 = 200.
    line.number(scales.segLength - 15.0 * lane.Y[0] / scales.xf);
    // The four comes off each signed difference before squaring: differences of 7 and 8 become 3
    // and 4, recorded as 5.
    const double a = static_cast<double>(lane.X[0]) - lane.X[3] - 4;
    const double b = static_cast<double>(lane.Y[0]) - lane.Y[3] - 4;
    line.number(std::sqrt(a * a + b * b));
    return line;
}

std::string outsideLimitsText(const EdieResult& r, double qmax) {
    return "The measurement (k = " + fixed1(r.k) + " veh/km, q = " + basic::formatFixed(r.q, 1) +
           " veh/h) lies outside the limits of the log (k " + basic::numberText(kMinDensity) +
           " to " + basic::numberText(kMaxDensity) +
           " veh/km, q 0 to Qmax = " + basic::numberText(qmax) +
           " veh/h): shown, neither logged nor plotted.";
}

}  // namespace measure
