// SPDX-License-Identifier: MIT
#include "measure/edie.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/measurement_log.h"
#include "app/modes.h"
#include "app/zoom.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "measure/crossing.h"
#include "measure/marking.h"
#include "qk/qk_diagram.h"

namespace measure {

namespace {

using app::Form;
using app::MenuId;
using app::TextId;

// The limits a measurement must keep to be logged and plotted (Qmax is the user's).
constexpr double kMinDensity = -30;
constexpr double kMaxDensity = 200;
// A slightly negative flow is taken for counting noise: it becomes 0, and the speed with it.
constexpr double kNoiseFlow = -50;
// How a value that has none shows in the readout: the same dash as the line readout's.
constexpr char kNoValue[] = "-";

std::string fixed1(const std::optional<double>& v) {
    return v ? basic::formatFixed(*v, 1) : kNoValue;
}

// The area A in km*h without the factor 225 and before the division by xf and tf, from the
// region's corners. Outside Platoon mode the rectangle or parallelogram of a gesture; in
// Platoon mode the band along the wave line that area following builds.
double rawArea(const Form& form, const app::RegionCorners& r, bool platoon) {
    const double X1 = r.X[0], Y1 = r.Y[0], X2 = r.X[1], Y2 = r.Y[1];
    const double X3 = r.X[2], Y3 = r.Y[2], X4 = r.X[3], Y4 = r.Y[3];
    if (!platoon) return basic::toSingle((X4 - X1) * (Y2 - Y1) / 1000 / 60);
    const double s = (Y2 - Y1) / (X1 - X2 + 1e-10);
    const double w = -form.waveSpeed * (1000.0 / 60) * form.xf / form.tf;
    if (w == 0) return basic::toSingle((X3 - X2) * (Y3 - Y1) / 1000 / 60);
    if (s < 0.01) return basic::toSingle((X1 - X2) * (Y3 - Y1) / 1000 / 60);
    const double d1 = Y3 - Y1, d2 = Y3 - Y2, d3 = Y3 - Y4;
    const double S = (X3 - X2) + d2 / s;
    const double S2 = (X4 - X3) + d3 / w;
    return 0.5 * ((S + S2) * d1 - S * d2 - S2 * d3) / 1000 / 60;
}

void logRecord(Form& form, int lane, const app::RegionCorners& r) {
    basic::PrintLine line;
    line.number(lane + 1);
    for (const auto& item : {form.lastV, form.lastK}) {
        if (item)
            line.number(*item);
        else
            line.empty();
    }
    line.number(form.lastQ);
    line.number(form.segLength - 15.0 * r.Y[0] / form.xf);
    const double a = static_cast<double>(r.X[0]) - r.X[3] - 4;
    const double b = static_cast<double>(r.Y[0]) - r.Y[3] - 4;
    line.number(std::sqrt(a * a + b * b));
    app::writeLogLine(form, line);
}

}  // namespace

// The region's four sides are counted with one running count n, in the order side 1 (P1->P2,
// entry), 2 (P2->P3, entry), 3 (P4->P3, exit), 4 (P1->P4, exit).
//
// Corner rule. Sides 1 and 2 both probe corner P2, sides 3 and 4 both probe corner P4, so a
// trajectory through one of those corners would be met twice: two entries or two exits. The
// neighbouring side that meets it second leaves it out:
// - side 1 reports whether its last crossing's run reached P2 (the run ended with the cursor
//   beyond the side's end); if so, a crossing that side 2 finds at P2 itself, its very first
//   probe position, is walked through without being counted;
// - side 3 reports whether it found a crossing at P4 itself, its first probe position; if so,
//   side 4's last crossing is not counted when its run reaches P4.
// A crossing left out adds nothing to Sx, St, n or crossPoints. In Platoon mode only sides 2
// and 4 are counted, so nothing is met twice and nothing is skipped. Corners P1 (sides 1 and 4)
// and P3 (sides 2 and 3) join an entry side to an exit side: a trajectory met there on both
// counts as an entry and an exit within a pixel of each other, which leaves D and T all but
// unchanged, so those corners need no rule.
void EDIE(Form& form, int& index, int op) {
    if (index < 0 || index >= app::kRegionSlots || !form.hasSlot(index)) {
        form.ui.status("Image number " + std::to_string(index + 1) +
                       " has no region slots: it cannot be measured.");
        return;
    }
    const int i = index;
    form.pic[i]->cls();
    form.XY2ok = false;

    // On the zoom view the region is taken back to the lane image the view shows and measured
    // there, so that it gives the record of the same region measured on that image: the
    // view's magnified pixels, stretched differently across and along the road, and its axes
    // would give other crossings. The lane image's drawing is cleared as its own measurement
    // clears it; the crossings are then put in the view's pixels for its marks.
    const app::ZoomMap* zoom = app::zoomMapping(form, i);
    const int counted = zoom ? zoom->source : i;
    app::RegionCorners lane = app::regionOf(form, i);
    if (zoom) {
        for (int k = 0; k < 4; ++k) {
            lane.X[k] = basic::toSingle(zoom->toLaneX(lane.X[k]));
            lane.Y[k] = basic::toSingle(zoom->toLaneY(lane.Y[k]));
        }
        form.pic[counted]->cls();
    }

    double SxIn = 0, StIn = 0, SxOut = 0, StOut = 0;
    int n = 0;
    const bool platoon = app::isMode(form, MenuId::mnuFollowPlatoon);
    float &X1 = zoom ? lane.X[0] : form.X1[i], &Y1 = zoom ? lane.Y[0] : form.Y1[i];
    float &X2 = zoom ? lane.X[1] : form.X2[i], &Y2 = zoom ? lane.Y[1] : form.Y2[i];
    float &X3 = zoom ? lane.X[2] : form.X3[i], &Y3 = zoom ? lane.Y[2] : form.Y3[i];
    float &X4 = zoom ? lane.X[3] : form.X4[i], &Y4 = zoom ? lane.Y[3] : form.Y4[i];
    if (platoon) {
        CUENTA(form, X2, Y2, X3, Y3, SxIn, StIn, n, counted);
        CUENTA(form, X1, Y1, X4, Y4, SxOut, StOut, n, counted);
    } else {
        SideEnds side1;
        countSide(form, X1, Y1, X2, Y2, SxIn, StIn, n, counted, side1);
        SideEnds side2{.skipRunAtStart = side1.endsInRun};
        countSide(form, X2, Y2, X3, Y3, SxIn, StIn, n, counted, side2);
        SideEnds side3;
        countSide(form, X4, Y4, X3, Y3, SxOut, StOut, n, counted, side3);
        SideEnds side4{.skipRunAtEnd = side3.startsInRun};
        countSide(form, X1, Y1, X4, Y4, SxOut, StOut, n, counted, side4);
    }
    if (zoom) {
        for (int k = 1; k <= n && k < static_cast<int>(form.crossPoints.size()); ++k) {
            app::CrossPoint& c = form.crossPoints[k];
            c = {basic::toSingle(zoom->toViewX(c.col)), basic::toSingle(zoom->toViewY(c.row))};
        }
    } else {
        lane = app::regionOf(form, i);
    }

    if (op == 1) prt_areas(form, i, n);

    // Counted in lane-image pixels: D in km and T in h without the factor 15.
    const double D = (SxIn - SxOut) / 1000 / form.xf;
    const double T = (StOut - StIn) / 60 / form.tf;
    const double A = rawArea(form, lane, platoon) / form.xf / form.tf;

    double q = 0;
    std::optional<double> k, v;
    if (A > 0) {
        if (T > 0) v = D / T;
        q = D / A / 15;
        k = T / A / 15;
    }
    if (kNoiseFlow < q && q < 0) {
        q = 0;
        v = 0;
    }

    form.text(TextId::Text3).text = "v = " + fixed1(v) + " km/hr, k = " + fixed1(k) +
                                    " veh/km, and q = " + basic::formatFixed(q, 1) + " veh/hr";
    form.lastV = v;
    form.lastK = k;
    form.lastQ = basic::toSingle(q);

    const std::optional<double> qmax = form.number(TextId::txtQmax);
    if (!qmax) {
        form.ui.status(
            "The flow limit Qmax is not a number: the measurement is shown but not "
            "logged or plotted.");
        return;
    }
    const double kk = k.value_or(0);
    if (kk >= kMinDensity && q >= 0 && kk <= kMaxDensity && q <= *qmax) {
        logRecord(form, counted, lane);
        ++form.measureCount;
        qk::drawQK(form, kk, q, i, form.areaColor);
    } else if (op == 1) {
        // A batch's areas are told by its outlines; a single measurement says it went nowhere.
        form.ui.status("The measurement (k = " + fixed1(k) + " veh/km, q = " +
                       basic::formatFixed(q, 1) + " veh/h) lies outside the limits of the log (k " +
                       basic::numberText(kMinDensity) + " to " + basic::numberText(kMaxDensity) +
                       " veh/km, q 0 to Qmax = " + basic::numberText(*qmax) +
                       " veh/h): shown, neither logged nor plotted.");
    }
}

}  // namespace measure
