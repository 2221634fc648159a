// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/form.h"
#include "app/measurement_log.h"
#include "app/scales.h"
#include "basic/expected.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "gestures/table_rows.h"
#include "gestures/tau_series.h"
#include "gestures/wave_analysis.h"
#include "qk/graph_panels.h"
#include "results/result_row.h"
#include "wave/tau_bounds.h"

namespace gestures {

using follow::Cursor;
using wave::kMaxMeasurements;
using wave::TauRecord;
using wave::TauSeries;
using wave::TauSettings;

namespace {

using app::Form;
using app::TextId;
using surface::Surface;

// The number in a box, or the problem that it holds none.
basic::Expected<double> boxNumber(const Form& form, TextId id, const char* label) {
    const std::optional<double> v = form.number(id);
    if (!v || !std::isfinite(*v))
        return basic::boxProblem(basic::ProblemKind::NotANumber, label,
                                 std::string(app::textName(id)), form.text(id).text);
    return *v;
}

// The settings of a series, or the problem why there is none. More measurements than a series
// holds are cut with a note.
basic::Expected<TauSettings> tauSettings(Form& form, int index) {
    if (!form.hasSlot(index)) return basic::noPicture(index);
    if (!app::scalesUsable(form)) return basic::scalesNotPositive();
    const basic::Expected<double> M = boxNumber(form, TextId::Text1_7, "# of areas");
    if (!M) return M.problem();
    const basic::Expected<double> dt = boxNumber(form, TextId::Text1_5, "dt [sec]");
    if (!dt) return dt.problem();
    const basic::Expected<double> N = boxNumber(form, TextId::Text1_6, "vehs in platoon");
    if (!N) return N.problem();
    double zoom = 1;
    if (index == form.ML) {
        const basic::Expected<double> z = boxNumber(form, TextId::Text2, "The zoom factor");
        if (!z) return z.problem();
        if (*z <= 0) return basic::zoomNotPositive();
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
    const basic::Expected<TauSettings> set = tauSettings(form, index);
    if (set) return *set;
    const std::string why = basic::refusal(set.problem(), "no tau series is measured");
    form.ui.status(why);
    tableRefusal(form, index, why);
    // Text3 shows the series just measured: left as it was, it would show the previous series
    // as this one's.
    app::changeText(form, TextId::Text3, "");
    return std::nullopt;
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
        results::ResultRow row;
        row.kind = spacingFile ? results::Kind::SpacingRecord : results::Kind::EtaRecord;
        row.lane = index + 1;
        row.recordTimeS = r.timeS;
        row.tauS = r.tau;
        row.dM = r.d;
        row.leaderSpeedKmH = r.vLeader;
        if (r.measurable) {
            row.kVehKm = r.k;
            row.qVehH = r.q;
        }
        const wave::TauBounds bounds = wave::tauBounds(r, w, set, form, form.waveSpeed);
        row.tauLowS = bounds.tau.low;
        row.tauHighS = bounds.tau.high;
        row.dLowM = bounds.d.low;
        row.dHighM = bounds.d.high;
        if (r.measurable && bounds.k && bounds.q) {
            row.kLow = bounds.k->low;
            row.kHigh = bounds.k->high;
            row.qLow = bounds.q->low;
            row.qHigh = bounds.q->high;
        }
        app::logMeasurement(form,
                            basic::PrintLine()
                                .number(index + 1)
                                .number(r.timeS)
                                .number(r.tau)
                                .number(r.d)
                                .number(r.vLeader)
                                .numberOrEmpty(r.measurable, r.k)
                                .numberOrEmpty(r.measurable, r.q),
                            row);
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
    qk::drawGraphVS(form, index, data, n, "Spacing, m", "V lead, kph",
                    series.lastFollowerX - series.xh1, xMax, yMax, zMax, 1, 2);
}

void tau(Form& form, int index, double& x, double& y, double w) {
    const std::optional<TauSettings> set = readTauSettings(form, index);
    if (set) tauSeries(form, index, x, y, w, *set, nullptr);
}

}  // namespace gestures
