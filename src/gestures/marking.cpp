// SPDX-License-Identifier: MIT
#include "gestures/marking.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/form.h"
#include "basic/numtext.h"
#include "model/quad.h"

namespace gestures {

using measure::Quad;

namespace {

using app::Form;
using surface::Colour;
using surface::Surface;

using surface::kBlack;
using surface::kBlue;
using surface::kGreen;
constexpr int kMaxAreaRecords = 150;  // areaRecords(1..150)

// The lane image with region slots that a mark goes to, or nullptr.
Surface* markedPicture(Form& form, int index) {
    if (!form.hasRegionSlot(index)) return nullptr;
    return form.pic[index].get();
}

// The sides P2-P3, P1-P4, P3-P4, P1-P2 as four separate lines in the picture's drawing mode.
// In the inverting mode a corner shared by two of them is therefore toggled twice.
void outline(Surface& s, const Quad& q, Colour colour) {
    const auto &X = q.X, &Y = q.Y;
    s.line(X[1], Y[1], X[2], Y[2], colour);
    s.line(X[0], Y[0], X[3], Y[3], colour);
    s.line(X[2], Y[2], X[3], Y[3], colour);
    s.line(X[0], Y[0], X[1], Y[1], colour);
}

// A whole-number label with its top left at the middle of the diagonal P1-P3.
void setMiddle(Surface& s, const Quad& q) {
    const auto &X = q.X, &Y = q.Y;
    s.setCurrentX((static_cast<double>(X[2]) + X[0]) / 2);
    s.setCurrentY((static_cast<double>(Y[0]) + Y[2]) / 2);
}
void printWhole(Surface& s, double value) {
    s.print(basic::formatFixed(value, 0));
}

}  // namespace

void prt_areas(Form& form, int index, int n) {
    Surface* s = markedPicture(form, index);
    if (!s) return;
    const Quad region = form.quad(index);
    outline(*s, region, kBlue);
    if (form.Check3.checked) pintaCircles(form, index, n);
    setMiddle(*s, region);
    if (form.Check3.checked) printWhole(*s, n);
    if (form.Check1.checked) ++form.measureCount;
}

// Batches larger than areaRecords are outlined up to its last record, 150; the labels still
// count from the batch's own size. The circles of each area are those of the crossing list,
// as far as it has entries.
void prt_areas_batch(Form& form, int index) {
    Surface* s = markedPicture(form, index);
    if (!s) return;
    const double N = form.number(app::TextId::Text1_6).value_or(0);
    const auto circles = basic::toIntegerHalfEven(2 * N).value_or(0);
    const int nCircles =
        static_cast<int>(std::clamp<long long>(circles, 0, std::numeric_limits<int>::max()));
    const int nAreas = form.nAreas;
    const int last = std::min(nAreas, kMaxAreaRecords);
    for (int i = 1; i <= last; ++i) {
        const Quad& r = form.areaRecords[i];
        outline(*s, r, form.areaColor);
        if (form.Check3.checked) pintaCircles(form, index, nCircles);
        if (i == 1) {
            setMiddle(*s, r);
            printWhole(*s, form.iClicks_save);
        }
        if (i % 4 == 0 && form.Check3.checked) {
            setMiddle(*s, r);
            printWhole(*s, form.measureCount - nAreas + i + 1);
        }
    }
}

// Circles beyond the crossing list's last entry are not drawn.
void pintaCircles(Form& form, int index, int n) {
    Surface* s = markedPicture(form, index);
    if (!s) return;
    s->setDrawMode(surface::DrawMode::CopyPen);
    s->setFillStyle(surface::FillStyle::Solid);
    s->setFillColor(kGreen);
    const int last = std::min(n, static_cast<int>(form.crossPoints.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const app::CrossPoint& p = form.crossPoints[i];
        s->circle(p.col, p.row, form.circleDiameter, kBlack);
    }
}

}  // namespace gestures
