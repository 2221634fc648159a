// SPDX-License-Identifier: MIT
#include "follow/batches.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/scales.h"
#include "basic/numtext.h"
#include "basic/random_colour.h"
#include "follow/cursor.h"
#include "follow/loop_intervals.h"
#include "follow/platoon_area.h"
#include "follow/platoon_geometry.h"
#include "measure/edie.h"
#include "measure/marking.h"

namespace follow {

namespace {

using app::Form;
using app::TextId;
using surface::Surface;

constexpr double kMaxPixelSteps = 32767;

// The checks a batch makes before it changes anything. Each failed check tells the user once
// and makes the batch refuse.
class Checks {
public:
    Checks(Form& form, std::string refusal) : m_form(form), m_refusal(std::move(refusal)) {}

    bool ok() const { return m_ok; }

    void regionSlots(int index) {
        if (!m_ok) return;
        if (index < 0 || index >= app::kRegionSlots || !m_form.hasSlot(index) ||
            index >= static_cast<int>(m_form.picLg.size()))
            fail("Image number " + std::to_string(index + 1) + " has no region slots");
    }
    void scales() {
        if (!m_ok) return;
        if (!app::scalesUsable(m_form))
            fail("The time and distance scales are not positive numbers (see L and T)");
    }
    // The number in a box, or a refusal.
    double number(TextId id, const char* label) {
        if (!m_ok) return 0;
        const std::optional<double> v = m_form.number(id);
        if (!v) fail(describe(id, label) + ", which is not a number");
        return v.value_or(0);
    }
    // A count of pixel steps no picture needs more of (its sides hold at most 32767 pixels):
    // a larger one would hold the window for as many steps.
    void pixelSteps(double v, TextId id, const char* label) {
        if (!m_ok) return;
        if (v > kMaxPixelSteps)
            fail(describe(id, label) + "; it counts pixels here, at most " +
                 basic::numberText(kMaxPixelSteps));
    }
    // A whole number of areas that areaRecords can hold, or a refusal.
    int areaCount(TextId id, const char* label) {
        const double v = number(id, label);
        if (!m_ok) return 0;
        if (v != std::floor(v) || v < 0 || v > kMaxBatchAreas) {
            fail(describe(id, label) + "; a batch takes a whole number of areas from 0 to " +
                 std::to_string(kMaxBatchAreas));
            return 0;
        }
        return static_cast<int>(v);
    }

private:
    std::string describe(TextId id, const char* label) const {
        return std::string(label) + " (" + std::string(app::textName(id)) + ") holds \"" +
               m_form.text(id).text + "\"";
    }
    void fail(const std::string& why) {
        m_form.ui.status(why + ": " + m_refusal);
        m_ok = false;
    }

    Form& m_form;
    std::string m_refusal;
    bool m_ok = true;
};

// The start common to both batches: a new series in a new colour on a cleared q-k diagram, and
// a drawing layer cleared like every gesture's press clears it, so that the outlines and
// labels of the previous batch do not read as trajectories.
void startBatch(Form& form, int index, int nAreas) {
    form.seriesNumber += 1;
    form.areaColor = basic::randomColour(form.random);
    Surface& qk = *form.picLg[index];
    qk.setAutoRedraw(true);
    qk.cls();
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
    Checks check(form, "no platoon batch is built.");
    check.regionSlots(index);
    check.scales();
    check.pixelSteps(check.number(TextId::Text1_3, "dx [m]"), TextId::Text1_3, "dx [m]");
    check.number(TextId::Text1_6, "vehs in platoon");
    const int nAreas = check.areaCount(TextId::Text1_7, "# of areas");
    // W counts forward steps between areas; like the area's own W it is the number the box
    // begins with.
    const double W = basic::leadingNumber(form.text(TextId::Text1_5).text);
    check.pixelSteps(W, TextId::Text1_5, "dt [sec]");
    if (!check.ok()) return;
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
    measure::prt_areas_batch(form, index);
}

void suivie_batch_loop(Form& form, double x, double y, int index) {
    Checks check(form, "no loop-detector batch is built.");
    check.regionSlots(index);
    check.scales();
    const double dxM = check.number(TextId::Text1_3, "dx [m]");
    const double dtS = check.number(TextId::Text1_5, "dt [sec]");
    if (!check.ok()) return;

    startBatch(form, index, kLoopIntervals);
    // Interval width and height in pixels (15 window units a pixel).
    const double dtp = dtS / 60 * form.tf / 15;
    const double dxp = dxM * form.xf / 15;
    for (const measure::Quad& interval : loopIntervals(x, y, dtp, dxp)) {
        form.setQuad(index, interval);
        int measured = index;
        measure::EDIE(form, measured, 2);
        recordArea(form, index);
    }
    measure::prt_areas_batch(form, index);
}

}  // namespace follow
