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
#include "sweep/graph_panels.h"
#include "wave/tau_series.h"
#include "wave/wave_analysis.h"

namespace wave {

namespace {

using app::Form;
using app::TextId;
using surface::Surface;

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
    const TauSeries series =
        measureTauSeries(s, {x, y}, w, set, form, form.waveSpeed,
                         [&s](Cursor h, Cursor q) { s.line(h.x, h.y, q.x, q.y, kSegmentColour); });

    // Neither the log, the spacing file nor Text3 is read by the walks: written after the
    // series they hold what they would hold written record by record.
    sweep::Table data(kMaxMeasurements + 1, 5);
    int n = 0;
    for (const TauRecord& r : series.records) {
        const int i = ++n;
        data.at(i, 2) = basic::toSingle(r.vLeader);
        data.at(i, 3) = r.measurable ? basic::toSingle(r.k) : 0.0f;
        data.at(i, 4) = r.measurable ? basic::toSingle(r.q) : 0.0f;
        app::writeLogLine(form, basic::PrintLine()
                                    .number(index + 1)
                                    .number(r.timeS)
                                    .number(r.tau)
                                    .number(r.d)
                                    .number(r.vLeader)
                                    .numberOrEmpty(r.measurable, r.k)
                                    .numberOrEmpty(r.measurable, r.q));
        if (spacingFile) {
            *spacingFile << basic::PrintLine()
                                .number(index + 1)
                                .number(r.timeS)
                                .number(r.d)
                                .number(r.vLeader)
                                .withLineEnd();
        }
        data.at(i, 0) = basic::toSingle(r.sinceFirstS);
        data.at(i, 1) = basic::toSingle(r.d);
        app::changeText(form, TextId::Text3,
                        basic::formatFixed(r.tau, 1) + "-" + form.text(TextId::Text3).text);
    }
    x = series.end.x;
    y = series.end.y;

    double xMax = -1, yMax = -1, zMax = -1;
    sweep::drawGraphVS(form, index, data, n, "Spacing, m", "V lead, kph",
                       series.lastFollowerX - series.xh1, xMax, yMax, zMax, 1, 2);
}

void tau(Form& form, int index, double& x, double& y, double w) {
    const std::optional<TauSettings> set = readTauSettings(form, index);
    if (set) tauSeries(form, index, x, y, w, *set, nullptr);
}

}  // namespace wave
