// SPDX-License-Identifier: MIT
#include "follow/platoon_area.h"

#include <string>

#include "app/saving.h"
#include "basic/expected.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "follow/stepping.h"
#include "measure/edie.h"

namespace follow {

namespace {

using app::Form;
using app::TextId;
using surface::Surface;

// Wave steps of phases 1, 3 and 4 together: one counter, never reset between them.
constexpr int kStepBudget = 3000;

// A walk along the wave line that counts its steps against the area's budget.
struct WaveWalk {
    const Surface& s;
    WaveStep step;
    double cx;
    double cy;
    int& counter;

    // The cursor pixel and the one below it are both road: the walk is between trajectories.
    bool inGap() const { return isBackground(s, cx, cy) && isBackground(s, cx, cy, 1); }
    bool budgetLeft() const { return counter < kStepBudget; }
    void advance() {
        cx += step.dx;
        cy += step.dy;
        ++counter;
    }
    // Crosses n trajectories: each one a gap walked to its end, then the trajectory itself.
    void cross(double n) {
        for (int j = 0; j < n && budgetLeft();) {
            while (inGap() && budgetLeft()) advance();
            ++j;
            while (!inGap() && budgetLeft()) advance();
        }
    }
};

void storeCorner(app::CornerTable& X, app::CornerTable& Y, int i, double x, double y) {
    X[i] = basic::toSingle(x);
    Y[i] = basic::toSingle(y);
}

// The number in a box, or the problem that it holds none.
basic::Expected<double> boxNumber(const Form& form, TextId id, const char* label) {
    if (const std::optional<double> v = form.number(id)) return *v;
    return basic::boxProblem(basic::ProblemKind::NoNumber, label, std::string(app::textName(id)),
                             form.text(id).text);
}

}  // namespace

double waveSlope(const Form& form) {
    return (-form.waveSpeed) * 1000 / 60 * form.xf / form.tf;
}

WaveStep waveStep(const Form& form) {
    const double s = waveSlope(form);
    return s <= 1 ? WaveStep{1, s} : WaveStep{1 / s, 1};
}

void suivie_good(Form& form, double x, double y, int index) {
    constexpr char kRefused[] = "no platoon area is built";
    if (!form.hasRegionSlot(index)) {
        form.ui.status(basic::refusal(basic::noRegionSlots(index), kRefused));
        return;
    }
    const basic::Expected<double> H = boxNumber(form, TextId::Text1_3, "dx [m]");
    const basic::Expected<double> N = boxNumber(form, TextId::Text1_6, "vehs in platoon");
    if (!H || !N) {
        form.ui.status(basic::refusal((!H ? H : N).problem(), kRefused));
        return;
    }
    const double W = basic::leadingNumber(form.text(TextId::Text1_5).text);

    Surface& s = *form.pic[index];
    // Earlier marks, such as the path painted on the way here, must not read as trajectories.
    s.cls();
    int counter = 0;
    WaveWalk walk{s, waveStep(form), x, y, counter};
    const double y0 = y;

    // Phase 1: along the wave line to a trajectory.
    while (walk.inGap() && walk.budgetLeft()) walk.advance();
    storeCorner(form.X1, form.Y1, index, walk.cx - 2, walk.cy - 2);

    // Phase 2: back along that trajectory, row by row from the start row, at most W steps to
    // the left in all. Stopped early, the row is the one being scanned; run through, it is one
    // past the last row scanned.
    double k = 0;
    double r = y0;
    const double lastRow = y0 + *H;
    for (bool stopped = false; !stopped && r <= lastRow;) {
        while (!isBackground(s, walk.cx, r)) {
            walk.cx -= walk.step.dx;
            k += 1;
            if (k > W) {
                stopped = true;
                break;
            }
        }
        if (!stopped) r += 1;
    }
    walk.cy = r;
    storeCorner(form.X2, form.Y2, index, walk.cx - 2, walk.cy - 2);

    // Phase 3: across N trajectories from the end of phase 2.
    walk.cross(*N);
    storeCorner(form.X3, form.Y3, index, walk.cx + 2, walk.cy + 2);

    // Phase 4: across N trajectories from corner 1 as stored, on the same budget.
    walk.cx = form.X1[index];
    walk.cy = form.Y1[index];
    walk.cross(*N);
    storeCorner(form.X4, form.Y4, index, walk.cx + 2, walk.cy + 2);

    int measured = index;
    measure::EDIE(form, measured, 2);
    if (form.Check1.checked) app::permChanges(form);
}

}  // namespace follow
