// SPDX-License-Identifier: MIT
#include "sweep/sweep.h"

#include <cmath>
#include <cstdint>
#include <ostream>

#include "basic/numtext.h"
#include "basic/print_line.h"

namespace sweep {

namespace {

using surface::Colour;

using surface::kGreen;
using surface::kRed;
constexpr double kDefaultIntervalSec = 10;
constexpr double kMetresPerMinuteToKmh = 1000.0 / 60;

// One neighbour rule: the pixel tested, the background pixels bridged on the way (painted),
// and where the sweep moves when the tested pixel is trajectory. All relative to the position.
struct Step {
    int dx, dy;
    int gaps;
    int gap[2][2];
    int moveDx, moveDy;
};

// In order: right, up-right, up, then gaps of one or two columns one row up, a gap of one
// column level, a gap of one row straight up, and last a step down under a pixel that
// continues down-right (the next iteration then goes right).
constexpr Step kSteps[] = {
    {1, 0, 0, {}, 1, 0},
    {1, -1, 0, {}, 1, -1},
    {0, -1, 0, {}, 0, -1},
    {2, -1, 1, {{1, -1}}, 2, -1},
    {3, -1, 2, {{1, -1}, {2, -1}}, 3, -1},
    {2, 0, 1, {{1, 0}}, 2, 0},
    {0, -2, 1, {{0, -1}}, 0, -2},
    {1, 1, 0, {}, 0, 1},
};

int channel(double v) {
    const double r = basic::roundHalfEven(v);
    if (!(r > 0)) return 0;
    return r > 255 ? 255 : static_cast<int>(r);
}

// Speed in km/h of a move that climbs rowsUp rows in cols columns; 50 when no column was gained.
double speedKmh(const app::Form& form, double rowsUp, double cols) {
    if (cols == 0) return kReferenceSpeedKmh;
    return (rowsUp / cols) * form.tf / (kMetresPerMinuteToKmh * form.xf);
}

void writeSample(const app::Form& form, double cx, double cy, std::string& c, int F,
                 std::ostream* file11) {
    if (F == kPointList) {
        c += basic::numberText(cx);
        c += ',';
        c += basic::numberText(cy);
        c += ' ';
        return;
    }
    if (F != kBracketedPairs && F != kFileLines) return;
    const double t = basic::roundTo2HalfEven(cx * 15 * 60 / form.tf);
    const double d = basic::roundTo2HalfEven(form.segLength - 15 * cy / form.xf);
    if (F == kBracketedPairs) {
        c += ", {";
        c += basic::numberText(t);
        c += ',';
        c += basic::numberText(d);
        c += '}';
    } else if (file11) {
        *file11 << basic::PrintLine().number(t).number(d).withLineEnd();
    }
}

}  // namespace

Colour speedColor(double s) {
    if (s > 0.99) return kGreen;
    if (s == 0) return kRed;
    for (double g = 0; g <= 0.99; g += 0.1) {
        if (s < g) {
            s = g;
            break;
        }
    }
    return channel(255 * std::pow(s, 11)) + 256 * channel(255 * s) +
           65536 * channel(255 * std::pow(s, 0.2));
}

int samplingInterval(app::Form& form) {
    const std::optional<double> v = form.number(app::TextId::Text1_3);
    if (v) {
        form.sweep.notedIntervalText.reset();
    } else {
        const std::string& text = form.text(app::TextId::Text1_3).text;
        if (form.sweep.notedIntervalText != text) {
            form.sweep.notedIntervalText = text;
            form.ui.status("Text1(3): '" + text +
                           "' is not a number of seconds; the sweep samples every 10 seconds.");
        }
    }
    const double step = std::floor((form.tf * v.value_or(kDefaultIntervalSec) / 60) / 15);
    if (!(step >= 1)) return 1;
    return step > kMaxIterations ? kMaxIterations : static_cast<int>(step);
}

void sweep_speed(app::Form& form, double x, double y, int index, double xMax, double ymin,
                 std::string& c, int F, std::ostream* file11) {
    if (index < 0 || !form.hasSlot(index)) {
        form.ui.status("No lane image " + std::to_string(index + 1) + " to sweep.");
        return;
    }
    surface::Surface& pic = *form.pic[index];
    const int step = samplingInterval(form);

    double cx = x, cy = y;
    double px = x, py = y;
    Colour paint = kGreen;
    for (int k = 0; k < kMaxIterations && cx <= xMax && cy >= ymin; ++k) {
        if (k % step == 0) {
            writeSample(form, cx, cy, c, F, file11);
            const double v = cx != px ? speedKmh(form, py - cy, cx - px) : kReferenceSpeedKmh;
            px = cx;
            py = cy;
            paint = speedColor(v / kReferenceSpeedKmh);
            form.lastSpeed = basic::toSingle(v);
        }
        const Step* found = nullptr;
        for (const Step& s : kSteps) {
            if (pic.inkInsideAt(cx + s.dx, cy + s.dy)) {
                found = &s;
                break;
            }
        }
        if (!found) break;
        for (int g = 0; g < found->gaps; ++g)
            pic.pset(cx + found->gap[g][0], cy + found->gap[g][1], paint);
        cx += found->moveDx;
        cy += found->moveDy;
        pic.pset(cx, cy, paint);
    }
    form.lastSpeed = basic::toSingle(cx != x ? speedKmh(form, y - cy, cx - x) : kReferenceSpeedKmh);
}

}  // namespace sweep
