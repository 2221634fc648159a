// SPDX-License-Identifier: MIT
#include "gestures/batches.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/form.h"
#include "app/scales.h"
#include "basic/expected.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "basic/random_colour.h"
#include "follow/cursor.h"
#include "follow/loop_intervals.h"
#include "follow/platoon_geometry.h"
#include "gestures/edie.h"
#include "gestures/marking.h"
#include "gestures/platoon_area.h"
#include "gestures/table_rows.h"

namespace gestures {

using follow::leaveTrajectoryDownwards;

using follow::Cursor;
using follow::kLoopIntervals;
using follow::loopIntervals;
using follow::stepForward;
using follow::walkToFollower;
using follow::WaveStep;

namespace {

using app::Form;
using app::TextId;
using surface::Surface;

// A count of pixel steps no picture needs more of (its sides hold at most 32767 pixels): a
// larger one would hold the window for as many steps.
constexpr double kMaxPixelSteps = 32767;

using basic::Expected;
using basic::ProblemKind;
using basic::Status;

// The checks a batch makes before it changes anything: each returns the problem that makes
// the batch refuse.
Status regionSlots(const Form& form, int index) {
    if (!form.hasRegionSlot(index) || index >= static_cast<int>(form.picLg.size()))
        return basic::noRegionSlots(index);
    return Status::ok();
}

Status scales(const Form& form) {
    if (!app::scalesUsable(form)) return basic::scalesNotPositive();
    return Status::ok();
}

basic::Problem boxProblem(const Form& form, ProblemKind kind, TextId id, const char* label,
                          double limit = 0) {
    return basic::boxProblem(kind, label, std::string(app::textName(id)), form.text(id).text,
                             limit);
}

// The number in a box.
Expected<double> number(const Form& form, TextId id, const char* label) {
    if (const std::optional<double> v = form.number(id)) return *v;
    return boxProblem(form, ProblemKind::NotANumber, id, label);
}

// A count of pixel steps read from a box.
Status pixelSteps(const Form& form, double v, TextId id, const char* label) {
    if (v > kMaxPixelSteps)
        return boxProblem(form, ProblemKind::TooManyPixels, id, label, kMaxPixelSteps);
    return Status::ok();
}

// A whole number of areas that areaRecords can hold.
Expected<int> areaCount(const Form& form, TextId id, const char* label) {
    const Expected<double> v = number(form, id, label);
    if (!v) return v.problem();
    if (*v != std::floor(*v) || *v < 0 || *v > kMaxBatchAreas)
        return boxProblem(form, ProblemKind::AreaCountOutOfRange, id, label, kMaxBatchAreas);
    return static_cast<int>(*v);
}

struct PlatoonBatch {
    int nAreas;
    double W;  // forward steps between areas
};

Expected<PlatoonBatch> platoonBatch(const Form& form, int index) {
    if (Status ok = regionSlots(form, index); !ok) return ok.problem();
    if (Status ok = scales(form); !ok) return ok.problem();
    const Expected<double> dx = number(form, TextId::Text1_3, "dx [m]");
    if (!dx) return dx.problem();
    if (Status ok = pixelSteps(form, *dx, TextId::Text1_3, "dx [m]"); !ok) return ok.problem();
    if (const Expected<double> n = number(form, TextId::Text1_6, "vehs in platoon"); !n)
        return n.problem();
    const Expected<int> nAreas = areaCount(form, TextId::Text1_7, "# of areas");
    if (!nAreas) return nAreas.problem();
    // W counts forward steps between areas; like the area's own W it is the number the box
    // begins with.
    const double W = basic::leadingNumber(form.text(TextId::Text1_5).text);
    if (Status ok = pixelSteps(form, W, TextId::Text1_5, "dt [sec]"); !ok) return ok.problem();
    return PlatoonBatch{*nAreas, W};
}

struct LoopBatch {
    double dxM, dtS;
};

Expected<LoopBatch> loopBatch(const Form& form, int index) {
    if (Status ok = regionSlots(form, index); !ok) return ok.problem();
    if (Status ok = scales(form); !ok) return ok.problem();
    const Expected<double> dx = number(form, TextId::Text1_3, "dx [m]");
    if (!dx) return dx.problem();
    const Expected<double> dt = number(form, TextId::Text1_5, "dt [sec]");
    if (!dt) return dt.problem();
    return LoopBatch{*dx, *dt};
}

// The start common to both batches: a new series in a new colour on a cleared q-k diagram, and
// a drawing layer cleared like every gesture's press clears it, so that the outlines and
// labels of the previous batch do not read as trajectories.
void startBatch(Form& form, int index, int nAreas) {
    form.seriesNumber += 1;
    form.areaColor = basic::randomColour(form.random);
    Surface& qk = *form.picLg[index];
    qk.setAutoRedraw(true);
    qk.cls();
    form.forgetPoints(index);
    qk.setAutoRedraw(true);
    form.pic[index]->cls();
    form.nAreas = nAreas;
    form.areaIndex = 1;
}

void recordArea(Form& form, int index) {
    app::AreaRecord& r = form.areaRecords[form.areaIndex];
    r.X = {form.X1[index], form.X2[index], form.X3[index], form.X4[index]};
    r.Y = {form.Y1[index], form.Y2[index], form.Y3[index], form.Y4[index]};
    form.areaIndex += 1;
}

}  // namespace

void suivie_batch(Form& form, double x, double y, int index) {
    const Expected<PlatoonBatch> batch = platoonBatch(form, index);
    if (!batch) {
        const std::string why = basic::refusal(batch.problem(), "no platoon batch is built");
        form.ui.status(why);
        tableRefusal(form, index, why);
        return;
    }
    const int nAreas = batch->nAreas;
    const double W = batch->W;
    if (!form.number(TextId::Text1_5))
        form.ui.status("dt [sec] (Text1(5)) holds \"" + form.text(TextId::Text1_5).text +
                       "\", which is not a number: the platoon batch takes its leading number, " +
                       basic::numberText(W) + ".");

    startBatch(form, index, nAreas);
    Surface& s = *form.pic[index];
    Cursor c = leaveTrajectoryDownwards(s, {x, y}, kPlatoonWalkLimit);
    const WaveStep step = waveStep(form);
    for (int a = 1; a <= nAreas; ++a) {
        c = walkToFollower(s, c, step, kPlatoonWalkLimit);
        // The path along the follower: every step's pixel painted, moved or not.
        for (double i = 1; i <= W + 2; i += 1) {
            c = stepForward(s, c);
            s.pset(c.x, c.y, kPathColour);
        }
        suivie_good(form, c.x, c.y, index);
        recordArea(form, index);
    }
    gestures::prt_areas_batch(form, index);
}

void suivie_batch_loop(Form& form, double x, double y, int index) {
    const Expected<LoopBatch> batch = loopBatch(form, index);
    if (!batch) {
        const std::string why = basic::refusal(batch.problem(), "no loop-detector batch is built");
        form.ui.status(why);
        tableRefusal(form, index, why);
        return;
    }
    const double dxM = batch->dxM;
    const double dtS = batch->dtS;

    startBatch(form, index, kLoopIntervals);
    // Interval width and height in pixels (15 window units a pixel).
    const double dtp = dtS / 60 * form.tf / 15;
    const double dxp = dxM * form.xf / 15;
    for (const measure::Quad& interval : loopIntervals(x, y, dtp, dxp)) {
        form.setQuad(index, interval);
        int measured = index;
        gestures::EDIE(form, measured, 2);
        recordArea(form, index);
    }
    gestures::prt_areas_batch(form, index);
}

}  // namespace gestures
