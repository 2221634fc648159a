// SPDX-License-Identifier: MIT
#include "gestures/readouts.h"

#include <cmath>

#include "app/form.h"
#include "app/scales.h"
#include "app/zoom.h"
#include "basic/numtext.h"
#include "measure/line.h"

namespace gestures {

using measure::Segment;

namespace {
// What stands for a value that does not exist (yet) in a readout.
constexpr char kNoValue[] = "-";
}  // namespace

void pointerReadout(app::Form& form, int index, double x, double y) {
    // On the zoom view the pointer is taken back to the lane image it shows, by the stretch
    // of the view's axes (app/zoom.h).
    if (const app::ZoomMap* zoom = app::zoomMapping(form, index)) {
        x = zoom->toLaneX(x);
        y = zoom->toLaneY(y);
    }
    std::string t = kNoValue, p = kNoValue;
    if (const auto why = app::measurementRefusal(form)) {
        form.ui.status(*why + ": the pointer has no time or distance.");
    } else {
        t = basic::formatFixed(60.0 * 15 * x / form.tf, 1);
        p = basic::formatFixed(form.segLength - 15 * y / form.xf, 1);
    }
    form.Label4.caption = "t, sec = " + t + "\r" + " x, m = " + p + "\r" +
                          "xPix = " + basic::formatFixed(x, 0) + "\r" +
                          "yPix = " + basic::formatFixed(y, 0);
}

Segment laneLine(const app::Form& form, int index) {
    Segment l{form.X1[index], form.Y1[index], form.X2[index], form.Y2[index]};
    if (const app::ZoomMap* zoom = app::zoomMapping(form, index)) {
        l = {static_cast<float>(zoom->toLaneX(l.xa)), static_cast<float>(zoom->toLaneY(l.ya)),
             static_cast<float>(zoom->toLaneX(l.xb)), static_cast<float>(zoom->toLaneY(l.yb))};
    }
    return l;
}

void setWaveSpeed(app::Form& form, double kmh) {
    if (std::isfinite(kmh)) {
        form.waveSpeed = kmh;
        return;
    }
    form.ui.status("The line's speed is no number (" + basic::numberText(kmh) +
                   "): the wave speed stays " + basic::numberText(form.waveSpeed) + " km/h.");
}

void lineReadout(app::Form& form, int index) {
    if (index < 0 || index >= app::kRegionSlots) return;
    setWaveSpeed(form, lineSpeedKmh(laneLine(form, index), form));
    // The count, the duration and the flow are made at the release; during the drag the
    // readout shows that they have no value yet.
    form.text(app::TextId::Text3).text = "line v = " + basic::formatFixed(form.waveSpeed, 2) +
                                         " km/hr" + "       - # vehs = " + kNoValue +
                                         "        - T = " + kNoValue + " sec" +
                                         "        - q = " + kNoValue + " veh/km";
}

}  // namespace gestures
