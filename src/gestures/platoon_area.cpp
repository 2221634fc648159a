// SPDX-License-Identifier: MIT
#include "gestures/platoon_area.h"

#include <string>

#include "app/form.h"
#include "app/saving.h"
#include "basic/expected.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "gestures/edie.h"

namespace gestures {

using follow::platoonArea;
using follow::WaveStep;

namespace {

using app::Form;
using app::TextId;

// The number in a box, or the problem that it holds none.
basic::Expected<double> boxNumber(const Form& form, TextId id, const char* label) {
    // The problem carries the label, the box's name and the text as typed, so the refusal in
    // suivie_good can point to the box.
    if (const std::optional<double> v = form.number(id)) return *v;
    return basic::boxProblem(basic::ProblemKind::NoNumber, label, std::string(app::textName(id)),
                             form.text(id).text);
}

}  // namespace

double waveSlope(const Form& form) {
    // Uses the form's current wave speed, which setWaveSpeed changes when a line is dragged or
    // measured, so the slope follows the latest line.
    return follow::waveSlope(form, form.waveSpeed);
}

WaveStep waveStep(const Form& form) {
    return follow::waveStep(form, form.waveSpeed);
}

void suivie_good(Form& form, double x, double y, int index) {
    constexpr char kRefused[] = "no platoon area is built";
    if (!form.hasRegionSlot(index)) {
        form.ui.status(basic::refusal(basic::noRegionSlots(index), kRefused));
        return;
    }
    const basic::Expected<double> H = boxNumber(form, TextId::Text1_3, "dx [m]");
    const basic::Expected<double> N = boxNumber(form, TextId::Text1_6, "vehs in platoon");
    // Both boxes are judged before the drawing layer or the corner slots are touched. When both
    // fail, the problem of dx is the one told.
    if (!H || !N) {
        form.ui.status(basic::refusal((!H ? H : N).problem(), kRefused));
        return;
    }
    const double W = basic::leadingNumber(form.text(TextId::Text1_5).text);

    surface::Surface& s = *form.pic[index];
    // Earlier marks, such as the path painted on the way here, must not read as trajectories.
    s.cls();
    // The region is built from the cleared image and stored before EDIE runs, since that call is
    // given only the index.
    form.setQuad(index, platoonArea(s, {x, y}, waveStep(form), {*H, *N, W}));

    int measured = index;
    gestures::EDIE(form, measured, 2);
    // Comes after EDIE, so that the drawing made permanent is the one left by the measurement.
    if (form.Check1.checked) app::permChanges(form);
}

}  // namespace gestures
