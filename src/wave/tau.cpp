// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/measurement_log.h"
#include "app/scales.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "follow/stepping.h"
#include "sweep/graph_panels.h"
#include "wave/tau_series.h"
#include "wave/wave_analysis.h"

namespace wave {

namespace {

using app::Form;
using app::TextId;
using follow::isBackground;
using surface::Surface;

// From km/h to rows per column is 1000/60 * xf / tf.
constexpr double kMetresPerMinutePerKmh = 1000.0 / 60;
// The constants of the density: 150 veh/km at a tau of 1.5 s.
constexpr double kDensityAtTau = 150;
constexpr double kTauOfDensity = 1.5;
// The leader's speed is measured over the columns from 3 before to 3 after its point.
constexpr double kLeaderReach = 3;

struct Point {
    double x;
    double y;
};

// One forward step along the measuring line of slope w (rows per column), later in time: one
// row and 1/w columns on a line steeper than one row per column, else one column and w rows.
struct LineStep {
    double dx;
    double dy;
};
LineStep lineStep(double w) {
    if (w > 1) return {1 / w, 1};
    return {1, w};
}

// A walk's step count against its budget.
class Budget {
public:
    explicit Budget(int limit) : m_limit(limit) {}
    bool allows() const { return m_used < m_limit; }
    void spend() { ++m_used; }

private:
    int m_limit;
    int m_used = 0;
};

// The follower: down the line from the start to the first trajectory pixel, the start itself
// when it is one.
Point findFollower(const Surface& s, Point p, LineStep step) {
    Budget budget(kForwardBudget);
    while (isBackground(s, p.x, p.y) && budget.allows()) {
        p.x += step.dx;
        p.y += step.dy;
        budget.spend();
    }
    return p;
}

// The leader: up the line from the start, N + 1 times off a trajectory and on through the
// background until a trajectory lies just above the cursor, then one step onto it. Once the
// cursor waits below a trajectory the remaining rounds make no step.
Point findLeader(const Surface& s, Point p, LineStep step, double N, Budget& budget) {
    long steps = 0;
    const auto back = [&] {
        p.x -= step.dx;
        p.y -= step.dy;
        budget.spend();
        ++steps;
    };
    for (double j = 1; j <= N + 1; j += 1) {
        const long before = steps;
        while (!isBackground(s, p.x, p.y) && budget.allows()) back();
        while (isBackground(s, p.x, p.y) && isBackground(s, p.x, p.y, -1) && budget.allows())
            back();
        // A round without a step changes nothing, and neither would the rounds after it: a
        // large "vehs in platoon" would hold the window for as many empty rounds.
        if (steps == before) break;
    }
    back();  // onto the leader, untested
    return p;
}

// The leader's speed in km/h (positive forward) from the points 3 columns before and after
// its point Q; -1 when both walks end in the same column.
double leaderSpeed(Form& form, int index, Point q, Budget& budget) {
    Point l1 = q;
    while (l1.x > q.x - kLeaderReach && budget.allows()) {
        follow::avanza_patras(form, index, l1.x, l1.y, follow::kNoPaint);
        budget.spend();
    }
    Point l2 = q;
    while (l2.x < q.x + kLeaderReach && budget.allows()) {
        follow::avanza(form, index, l2.x, l2.y, follow::kNoPaint);
        budget.spend();
    }
    if (l1.x == l2.x) return -1;
    return ((l1.y - l2.y) / (l2.x - l1.x)) / (kMetresPerMinutePerKmh * form.xf / form.tf);
}

// Along the follower from H until dtp columns later, or as far as the budget goes.
Point advance(Form& form, int index, Point h, double dtp, Budget& budget) {
    Point c = h;
    while (c.x < h.x + dtp && budget.allows()) {
        follow::avanza(form, index, c.x, c.y, follow::kNoPaint);
        budget.spend();
    }
    return c;
}

// The number in a box, or nullopt after a note that names the box and what it holds.
std::optional<double> boxNumber(Form& form, TextId id, const char* label) {
    const std::optional<double> v = form.number(id);
    if (!v || !std::isfinite(*v)) {
        form.ui.status(std::string(label) + " (" + std::string(app::textName(id)) + ") holds \"" +
                       form.text(id).text +
                       "\", which is not a number: no tau series is measured.");
        return std::nullopt;
    }
    return v;
}

// The settings of a series, or nullopt after a note why there is none.
std::optional<TauSettings> tauSettings(Form& form, int index) {
    if (!form.hasSlot(index)) {
        form.ui.status("Image number " + std::to_string(index + 1) +
                       " has no picture: no tau series is measured.");
        return std::nullopt;
    }
    if (!app::scalesUsable(form)) {
        form.ui.status(
            "The time and distance scales are not positive numbers (see L and T): no tau series "
            "is measured.");
        return std::nullopt;
    }
    const auto M = boxNumber(form, TextId::Text1_7, "# of areas");
    const auto dt = M ? boxNumber(form, TextId::Text1_5, "dt [sec]") : std::nullopt;
    const auto N = dt ? boxNumber(form, TextId::Text1_6, "vehs in platoon") : std::nullopt;
    if (!N) return std::nullopt;
    double zoom = 1;
    if (index == form.ML) {
        const auto z = boxNumber(form, TextId::Text2, "The zoom factor");
        if (!z) return std::nullopt;
        if (*z <= 0) {
            form.ui.status("The zoom factor (Text2) is not above 0: no tau series is measured.");
            return std::nullopt;
        }
        zoom = *z;
    }
    double measurements = *M;
    if (measurements > kMaxMeasurements) {
        form.ui.status("# of areas (Text1(7)) asks for " + basic::numberText(measurements) +
                       " measurements; a tau series holds " + std::to_string(kMaxMeasurements) +
                       ", and measures those.");
        measurements = kMaxMeasurements;
    }
    return TauSettings{measurements, *dt / 60 * form.tf / 15, *N, zoom};
}

}  // namespace

std::optional<TauSettings> readTauSettings(Form& form, int index) {
    std::optional<TauSettings> set = tauSettings(form, index);
    // Text3 shows the series just measured: left as it was, it would show the previous series
    // as this one's.
    if (!set) app::changeText(form, TextId::Text3, "");
    return set;
}

void tauSeries(Form& form, int index, double& x, double& y, double w, const TauSettings& set,
               std::ostream* spacingFile) {
    Surface& s = *form.pic[index];
    form.nAreas = static_cast<int>(std::floor(std::max(set.M, 0.0)));
    app::changeText(form, TextId::Text3, "");
    s.setAutoRedraw(true);
    // The segments are painted whatever mode a press left: inverted, a grey segment would come
    // out black and erase the trajectory pixels at its ends, where the next measurements of
    // the series walk.
    s.setDrawMode(surface::DrawMode::CopyPen);
    const LineStep step = lineStep(w);
    // Column and row differences in seconds and metres, 15 being windowUnitsPerPixel.
    const auto seconds = [&](double columns) { return columns * 15 / form.tf / set.zoom * 60; };
    const auto metres = [&](double rows) { return rows * 15 / form.xf / set.zoom; };

    sweep::Table data(kMaxMeasurements + 1, 5);
    int n = 0;
    double xh1 = x;
    double lastFollowerX = x;
    for (int i = 1; i <= set.M; ++i) {
        const Point h = findFollower(s, {x, y}, step);
        if (i == 1) xh1 = h.x;
        lastFollowerX = h.x;
        Budget budget(kSharedBudget);
        const Point q = findLeader(s, {x, y}, step, set.N, budget);
        const double d = metres(h.y - q.y);
        const double tau = seconds(h.x - q.x);
        if (q.y < kTopRows) break;

        const double Vleader = leaderSpeed(form, index, q, budget);
        // v, the speed that turns tau into k and q and whose sign decides whether the record
        // stands, is the record's own leader speed. The speed the last trajectory sweep left
        // (lastSpeed) belongs to whatever vehicle was traced last, on any image and in any
        // command, and is 0 before the first trace: with it a fresh session would log q = 0
        // for every record and never end a series. Vleader is measured at this very leader
        // point and is -1 exactly when it cannot be measured, which ends the series.
        const double v = Vleader;
        if (v < 0) break;

        data.at(i, 2) = basic::toSingle(Vleader);
        s.line(h.x, h.y, q.x, q.y, kSegmentColour);
        const double k =
            kDensityAtTau * (-form.waveSpeed) / (v - form.waveSpeed) / (tau / kTauOfDensity);
        const double flow = v * k;
        // A zero tau, or a standing leader on a horizontal wave line (v = w = 0), gives no
        // density: the record leaves k and q empty, as a measurement with no value does.
        const bool measurable = std::isfinite(k) && std::isfinite(flow);
        data.at(i, 3) = measurable ? basic::toSingle(k) : 0.0f;
        data.at(i, 4) = measurable ? basic::toSingle(flow) : 0.0f;

        const double timeH = seconds(h.x);
        app::writeLogLine(form, basic::PrintLine()
                                    .number(index + 1)
                                    .number(timeH)
                                    .number(tau)
                                    .number(d)
                                    .number(Vleader)
                                    .numberOrEmpty(measurable, k)
                                    .numberOrEmpty(measurable, flow));
        if (spacingFile) {
            *spacingFile << basic::PrintLine()
                                .number(index + 1)
                                .number(timeH)
                                .number(d)
                                .number(Vleader)
                                .withLineEnd();
        }
        data.at(i, 0) = basic::toSingle(seconds(h.x - xh1));
        data.at(i, 1) = basic::toSingle(d);

        const Point c = advance(form, index, h, set.dtp, budget);
        x = c.x;
        y = c.y;
        lastFollowerX = c.x;
        n = i;
        app::changeText(form, TextId::Text3,
                        basic::formatFixed(tau, 1) + "-" + form.text(TextId::Text3).text);
    }

    double xMax = -1, yMax = -1, zMax = -1;
    sweep::drawGraphVS(form, index, data, n, "Spacing, m", "V lead, kph", lastFollowerX - xh1, xMax,
                       yMax, zMax, 1, 2);
}

void tau(Form& form, int index, double& x, double& y, double w) {
    const std::optional<TauSettings> set = readTauSettings(form, index);
    if (set) tauSeries(form, index, x, y, w, *set, nullptr);
}

}  // namespace wave
