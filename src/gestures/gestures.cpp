// SPDX-License-Identifier: MIT
#include "gestures/gestures.h"

#include "app/form.h"
#include "app/measurement_log.h"
#include "app/modes.h"
#include "app/scales.h"
#include "app/zoom.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "basic/problem.h"
#include "gestures/batches.h"
#include "gestures/counting.h"
#include "gestures/edie.h"
#include "gestures/marking.h"
#include "gestures/readouts.h"
#include "gestures/speeds_along_line.h"
#include "gestures/table_rows.h"
#include "gestures/wave_analysis.h"
#include "measure/line.h"
#include "results/edie_rows.h"
#include "results/result_row.h"

namespace gestures {

using measure::Segment;

namespace {

using app::Form;
using app::MenuId;
using surface::DrawMode;
using surface::Surface;

constexpr char kNoValue[] = "-";

// The lane image a gesture acts on, or nullptr (with a note) when there is none or it has no
// corner slots.
Surface* laneImage(Form& form, int index) {
    // Checked before pic[index] is dereferenced below. pic_MouseDown and pic_MouseUp both come
    // through here and stop on nullptr; pic_MouseMove makes the same test itself, without a note,
    // so that a move does not flood the status area.
    if (!form.hasRegionSlot(index)) {
        form.ui.status(basic::refusal(basic::noRegionSlots(index), "the gesture is ignored"));
        return nullptr;
    }
    return form.pic[index].get();
}

void logText(Form& form, const char* text) {
    app::writeLogLine(form, basic::PrintLine().text(text));
}

std::string fixedOrNone(const std::optional<double>& v, int decimals) {
    // An empty value prints as "-". lineMeasurement relies on this for the two speeds, which stay
    // empty when plotSpeedsInLine is off.
    return v ? basic::formatFixed(*v, decimals) : kNoValue;
}

// The 1-pixel rubber box a press draws at the clicked point, drawn again to erase it.
void toggleBox(Form& form, Surface& s, int i) {
    // Erasing works only in the inverting mode and only while the four corner values are still
    // those of the first drawing.
    s.box(form.X1[i], form.Y1[i], form.X2[i], form.Y2[i]);
}
void toggleLine(Surface& s, float xa, float ya, float xb, float yb) {
    s.line(xa, ya, xb, yb);
}
// The three sides of the trapezoid's second stage: P2-P3, P1-P4, P3-P4.
void toggleFarSides(Form& form, Surface& s, int i) {
    toggleLine(s, form.X2[i], form.Y2[i], form.X3[i], form.Y3[i]);
    toggleLine(s, form.X1[i], form.Y1[i], form.X4[i], form.Y4[i]);
    toggleLine(s, form.X3[i], form.Y3[i], form.X4[i], form.Y4[i]);
}
// Puts P3 at the pointer's x on the height of P2, and P4 on the height of P1 shifted by the same
// amount, so that P3-P4 stays parallel to P1-P2. With P1 = (10, 80), P2 = (30, 20) and x = 100, P3
// is (100, 20) and P4 is (100 - 30 + 10, 80) = (80, 80). The pointer's y plays no part.
void placeFarSide(Form& form, int i, double x) {
    form.X3[i] = basic::toSingle(x);
    form.Y3[i] = form.Y2[i];
    form.X4[i] = form.X3[i] - form.X2[i] + form.X1[i];
    form.Y4[i] = form.Y1[i];
}

// The row of a line of pic(index) crossed by n trajectories: its ends in the lane image's
// pixels (the zoom view's line taken back to the image it shows).
results::ResultRow lineRow(const Form& form, int index, int n) {
    results::ResultRow row;
    row.kind = results::Kind::Line;
    const app::ZoomMap* zoom = app::zoomMapping(form, index);
    // Lanes are told 1-based: a zoom view of source 2 gives lane 3, whatever the index of the view
    // itself.
    row.lane = (zoom ? zoom->source : index) + 1;
    const Segment lane = laneLine(form, index);
    row.corners = results::cornersOf({{lane.xa, lane.xb, 0, 0}, {lane.ya, lane.yb, 0, 0}}, form, 2);
    row.count = n;
    return row;
}

// Measures the line left in the corner slots by the drag. The count comes first, since the speeds,
// the tau batch, the circles and the flow all take n from it; a line without crossings ends early
// with a row that is not logged, before Text3 and lastLine are written.
void lineMeasurement(Form& form, Surface& s, int index) {
    logText(form, "**NEW LINE:**");
    // The press left the image in the inverting mode. Copy mode lets the final line appear in
    // pickColor, and the clear takes the rubber line away before CUENTA counts.
    s.setDrawMode(DrawMode::CopyPen);
    s.cls();
    form.pickColor = basic::randomColour(form.random);
    double Sx = 0, St = 0;
    int n = 0;
    const measure::SideCount counted = CUENTA(form, form.X1[index], form.Y1[index], form.X2[index],
                                              form.Y2[index], Sx, St, n, index);
    results::ResultRow row = lineRow(form, index, n);
    if (n == 0) {
        row.status = results::Status::NotLogged;
        row.reason = "Line: no trajectory crosses the line; nothing is measured.";
        form.ui.status(row.reason);
        app::tableRow(form, row);
        return;
    }
    std::optional<double> avgV, hrmV;
    if (form.plotSpeedsInLine) gestures::calc_speeds_along_line(form, index, n, avgV, hrmV);
    if (form.plotEtaInLine) gestures::tau_batch(form, index, n);
    // These stay in the pixels of the clicked image, because they are used to draw on it; laneLine
    // gives the lane pixels that the speed and duration need.
    const float X1 = form.X1[index], Y1 = form.Y1[index];
    const float X2 = form.X2[index], Y2 = form.Y2[index];
    s.line(X1, Y1, X2, Y2, form.pickColor);
    if (form.Check3.checked) pintaCircles(form, index, n);

    double T;
    // x is the time axis, so ends with the same x span no time and would give a division by zero
    // in the speed.
    if (X2 - X1 != 0.0f) {
        const Segment lane = laneLine(form, index);  // the zoom view's line in lane pixels
        T = lineDurationS(lane, form);
        setWaveSpeed(form, lineSpeedKmh(lane, form));
    } else {
        // T is chosen so that n / T comes to 999 for whatever count: with n = 5, T is about 0.005
        // s and the flow 3600 * 999 = 3596400. n is above 0 here, so T is not zero.
        T = n / 999.0;
        form.waveSpeed = 999;
    }
    form.text(app::TextId::Text3).text =
        "avg v = " + fixedOrNone(avgV, 2) + "harmonic v = " + fixedOrNone(hrmV, 2) + " km/hr" +
        "line v = " + basic::formatFixed(form.waveSpeed, 2) + " km/hr" +
        " - # vehs = " + std::to_string(n) + " - T = " + basic::formatFixed(T, 0) + " sec" +
        "  - relative flow = " + basic::formatFixed(3600 * (n / T), 1) + " veh/km";
    // Keeps the unrounded values, unlike the text above. With n = 12 and T = 60 the flow is 3600 *
    // 0.2 = 720.
    form.lastLine = app::LineResult{form.waveSpeed, n, T, 3600 * (n / T)};
    // A line has no record in the log, only its marker: its row says what it measured.
    row.status = results::Status::Measured;
    row.lineSpeedKmH = form.waveSpeed;
    row.lineDurationS = T;
    row.qVehH = 3600 * (n / T);
    results::putLineFlowBounds(row, counted, T, {X1, Y1, X2, Y2}, form);
    app::tableRow(form, row);
    if (form.Check3.checked) {
        // The label starts 2 pixels right of the line's middle and 15 above it: for (10, 80) to
        // (110, 40) that is (62, 45).
        s.setCurrentX((X1 + X2) / 2.0 + 2);
        s.setCurrentY((Y1 + Y2) / 2.0 - 15);
        s.print(basic::formatFixed(form.waveSpeed, 2) + " km/hr");
    }
}

// EDIE is handed no corners, so the box is stored as the region of this index before the call.
void squareMeasurement(Form& form, int index) {
    form.setQuad(index, measure::Quad::fromBox(form.X1[index], form.Y1[index], form.X2[index],
                                               form.Y2[index]));
    logText(form, "**NEW SQUARE:**");
    EDIE(form, index, 1);
}

// A trapezoid takes two releases. The first fixes P1-P2, sets XY2ok and raises gestureOn again,
// which pic_MouseUp has just cleared, so that moves go on dragging the far side. The second finds
// XY2ok set and measures the corners that are in the slots.
void trapezoidStep(Form& form, Surface& s, int index, double x) {
    if (!form.XY2ok) {
        form.XY2ok = true;
        form.gestureOn = true;
        placeFarSide(form, index, x);
        toggleFarSides(form, s, index);
        return;
    }
    logText(form, "**NEW TRAPEZOID:**");
    EDIE(form, index, 1);
}

// In the click modes the press drew a 1-pixel inverting box on the clicked pixel. The
// analyses read the picture as it was before the press, so the box is erased first.
void eraseClickBox(Form& form, Surface& s, int index, bool pressed) {
    // Without a started press there is no box, and toggling would draw one instead of erasing it.
    // Moves leave the corners alone in the click modes, so the box is still where the press drew
    // it.
    if (pressed) toggleBox(form, s, index);
}

// A release that cannot be measured ends the gesture without a record: what its press and
// moves drew is cleared, and the user is told why.
void refuseGesture(Form& form, Surface& s, int index, const std::string& why) {
    // Cleared only when a gesture was under way; otherwise the marks of earlier measurements would
    // vanish with a stray release.
    if (form.gestureOn || form.XY2ok) s.cls();
    form.gestureOn = false;
    form.XY2ok = false;
    form.ui.status(why + ": the gesture is ignored.");
    tableRefusal(form, index, why);
}

}  // namespace

void pic_MouseDown(Form& form, int index, app::MouseButton button, int, double x, double y) {
    if (button != app::MouseButton::Left) return;
    // These two modes act on the release alone, so the press draws nothing and does not raise
    // gestureOn.
    if (app::isMode(form, MenuId::mnuLoopDetector) || app::isMode(form, MenuId::mnuFollowPlatoon))
        return;
    Surface* s = laneImage(form, index);
    if (!s) return;
    // Nothing is started that could not be measured; the release tells why.
    if (app::measurementRefusal(form)) {
        // With the flag down, the moves that follow show the pointer readout instead of dragging a
        // shape.
        form.gestureOn = false;
        return;
    }
    form.gestureOn = true;
    // Set at each press, because measuring a line or drawing circles leaves the image in copy
    // mode, where a second drawing would not erase the first.
    s->setDrawMode(DrawMode::Invert);
    const bool trapezoid = app::isMode(form, MenuId::mnuTrapezoid);
    // The press of the second stage must keep P1 and P2, so it returns before the reset below.
    if (trapezoid && form.XY2ok) {
        form.X3[index] = basic::toSingle(x);
        form.Y3[index] = form.Y2[index];
        return;
    }
    // Both ends start at the clicked point, which gives the first move a defined old line or box
    // to erase.
    form.X1[index] = form.X2[index] = basic::toSingle(x);
    form.Y1[index] = form.Y2[index] = basic::toSingle(y);
    if (!trapezoid) s->cls();
    toggleBox(form, *s, index);
}

void pic_MouseMove(Form& form, int index, app::MouseButton, int, double x, double y) {
    // The button is not looked at: the second stage of a trapezoid is dragged between two clicks
    // with no button held.
    if (!form.gestureOn) {
        pointerReadout(form, index, x, y);
        return;
    }
    if (!form.hasRegionSlot(index)) return;
    Surface& s = *form.pic[index];
    const bool trapezoid = app::isMode(form, MenuId::mnuTrapezoid);
    if (app::isMode(form, MenuId::mnuLine) || (trapezoid && !form.XY2ok)) {
        // Order matters: erase with the old end, store the new one, draw again. Storing first
        // would leave the old line on the image.
        toggleLine(s, form.X1[index], form.Y1[index], form.X2[index], form.Y2[index]);
        form.X2[index] = basic::toSingle(x);
        form.Y2[index] = basic::toSingle(y);
        toggleLine(s, form.X1[index], form.Y1[index], form.X2[index], form.Y2[index]);
        if (!trapezoid) lineReadout(form, index);
    } else if (trapezoid) {
        toggleFarSides(form, s, index);
        placeFarSide(form, index, x);
        toggleFarSides(form, s, index);
    } else if (app::isMode(form, MenuId::mnuSquare)) {
        const float x2 = basic::toSingle(x), y2 = basic::toSingle(y);
        // moveBox needs the old and the new corner together, so the slots are updated only after
        // it.
        s.moveBox(form.X1[index], form.Y1[index], form.X2[index], form.Y2[index], x2, y2);
        form.X2[index] = x2;
        form.Y2[index] = y2;
    }
}

std::optional<MenuId> pic_MouseUp(Form& form, int index, app::MouseButton button, int, double x,
                                  double y) {
    if (button == app::MouseButton::Right) return form.ui.popupMenu(MenuId::mnuContext);
    Surface* s = laneImage(form, index);
    if (!s) return std::nullopt;
    if (const auto why = app::measurementRefusal(form)) {
        refuseGesture(form, *s, index, *why);
        return std::nullopt;
    }
    // Remembered before the branches clear gestureOn, since eraseClickBox must know whether a box
    // was drawn.
    const bool pressed = form.gestureOn;
    if (app::isMode(form, MenuId::mnuHeadSpace)) {
        form.gestureOn = false;
        eraseClickBox(form, *s, index, pressed);
        gestures::Spacings_for_LC(form, index, x, y);
    } else if (app::isMode(form, MenuId::mnuEta)) {
        form.gestureOn = false;
        eraseClickBox(form, *s, index, pressed);
        gestures::etaSeries(form, index, x, y);
    } else if (app::isMode(form, MenuId::mnuFollowPlatoon)) {
        // gestureOn is not asked for here, because pic_MouseDown ignores the press in this mode
        // and in the loop detector mode.
        logText(form, "**NEW Follow Platoon:**");
        gestures::suivie_batch(form, x, y, index);
    } else if (app::isMode(form, MenuId::mnuLoopDetector)) {
        logText(form, "**NEW Loop Detector:**");
        gestures::suivie_batch_loop(form, x, y, index);
    } else if (form.gestureOn) {
        // Cleared before the measurement, not after it: trapezoidStep may raise it again for its
        // second stage.
        form.gestureOn = false;
        if (app::isMode(form, MenuId::mnuLine)) {
            lineMeasurement(form, *s, index);
        } else if (app::isMode(form, MenuId::mnuSquare)) {
            // A click without a sideways drag has no width in time and is dropped without a
            // record.
            if (form.X2[index] != form.X1[index]) squareMeasurement(form, index);
        } else if (app::isMode(form, MenuId::mnuTrapezoid)) {
            trapezoidStep(form, *s, index, x);
        }
    }
    return std::nullopt;
}

}  // namespace gestures
