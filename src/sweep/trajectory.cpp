// SPDX-License-Identifier: MIT
#include "sweep/trajectory.h"

#include <cmath>
#include <ostream>

#include "basic/print_line.h"

namespace sweep {

namespace {

// The negated test sends NaN to 0 along with zero and negative values, so the cast sees only 1 to
// 255.
int channel(double v) {
    const double r = basic::roundHalfEven(v);
    if (!(r > 0)) return 0;
    return r > 255 ? 255 : static_cast<int>(r);
}

struct TimeDistance {
    double t, d;
};

// A sample's time in seconds and road position in metres, each to 2 decimals.
TimeDistance timeDistance(SweepSample s, const measure::Scales& scales) {
    // With 15 window units to a pixel and tf units to a minute, column 2 at tf = 900 is 2 s. Row 0
    // lies at segLength.
    return {basic::roundTo2HalfEven(s.x * 15 * 60 / scales.tf),
            basic::roundTo2HalfEven(scales.segLength - 15 * s.y / scales.xf)};
}

}  // namespace

surface::Colour speedColor(double s) {
    if (s > 0.99) return surface::kGreen;
    if (s == 0) return surface::kRed;
    // The test is strict, so 0.1 itself becomes 0.2. Without the break a raised s would climb on
    // to the last grid value. A negative s becomes 0 only after the red test, and so comes out
    // black.
    for (double g = 0; g <= 0.99; g += 0.1) {
        if (s < g) {
            s = g;
            break;
        }
    }
    // Red is the low byte, then green, then blue: 0.45, raised to 0.5, gives 0, 128 and 222.
    return channel(255 * std::pow(s, 11)) + 256 * channel(255 * s) +
           65536 * channel(255 * std::pow(s, 0.2));
}

int samplingInterval(double seconds, double tf) {
    const double step = std::floor((tf * seconds / 60) / 15);
    // NaN also ends here. An interval of 0 would leave the walk's next sampling step at 0, giving
    // one sample only.
    if (!(step >= 1)) return 1;
    // Capped before the cast, since an int cannot hold a huge or infinite step.
    return step > kMaxIterations ? kMaxIterations : static_cast<int>(step);
}

void appendPoint(std::string& text, SweepSample s) {
    text += basic::numberText(s.x);
    text += ',';
    text += basic::numberText(s.y);
    text += ' ';
}

std::string pointListText(std::span<const SweepSample> samples) {
    std::string text;
    for (const SweepSample& s : samples) appendPoint(text, s);
    return text;
}

void appendBracketedPair(std::string& text, SweepSample s, const measure::Scales& scales) {
    const TimeDistance p = timeDistance(s, scales);
    text += ", {";
    text += basic::numberText(p.t);
    text += ',';
    text += basic::numberText(p.d);
    text += '}';
}

std::string bracketedPairs(std::span<const SweepSample> samples, const measure::Scales& scales) {
    std::string text;
    for (const SweepSample& s : samples) appendBracketedPair(text, s, scales);
    return text;
}

void writeFileLine(std::ostream& out, SweepSample s, const measure::Scales& scales) {
    const TimeDistance p = timeDistance(s, scales);
    out << basic::PrintLine().number(p.t).number(p.d).withLineEnd();
}

void writeFileLines(std::ostream& out, std::span<const SweepSample> samples,
                    const measure::Scales& scales) {
    for (const SweepSample& s : samples) writeFileLine(out, s, scales);
}

}  // namespace sweep
