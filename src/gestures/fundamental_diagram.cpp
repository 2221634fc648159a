// SPDX-License-Identifier: MIT
#include "gestures/fundamental_diagram.h"

#include <cmath>
#include <optional>

#include "app/form.h"
#include "app/measurement_log.h"
#include "basic/messages.h"
#include "basic/print_line.h"
#include "fit/fit_text.h"
#include "qk/fitted_diagram.h"
#include "results/result_row.h"

namespace gestures {

namespace {

// The fit as a row of the table beside the log; what was not fitted is left empty.
results::ResultRow fitRow(const FitRecord& record) {
    const fit::TriangleFit& f = record.fit;
    // An infinite or NaN figure, such as an interval end without a bound, becomes an empty cell
    // instead of a number in the table.
    const auto value = [](double v) {
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    };
    results::ResultRow row;
    row.kind = results::Kind::FundamentalDiagram;
    row.lane = record.lane;
    // Points of both branches are counted, even when the congested branch could not be fitted.
    row.count = f.freePoints + f.congestedPoints;
    row.vKmH = value(f.vf);
    row.vLow = value(f.vfCi.lo);
    row.vHigh = value(f.vfCi.hi);
    // Capacity, critical density, wave speed and jam density need the congested branch. Without it
    // their cells stay empty, while the free speed above is still reported.
    if (f.congestedFitted) {
        row.qVehH = value(f.qc);
        row.qLow = value(f.qcCi.lo);
        row.qHigh = value(f.qcCi.hi);
        row.kVehKm = value(f.kc);
        row.kLow = value(f.kcCi.lo);
        row.kHigh = value(f.kcCi.hi);
        row.waveSpeedKmH = value(f.w);
        row.waveLowKmH = value(f.wCi.lo);
        row.waveHighKmH = value(f.wCi.hi);
        row.jamDensityVehKm = value(f.kj);
    }
    row.reason = f.note;
    return row;
}

}  // namespace

// A failed fit reports its reason and returns nothing, before any drawing or logging takes place.
// A successful one is drawn, logged and described from one record, which the caller also receives.
std::optional<FitRecord> mnuFitFundamentalDiagram_Click(app::Form& form) {
    const int slot = form.ActivePic;
    const auto fitted = fit::fitTriangleWithIntervals(qk::diagramPoints(form, slot));
    if (!fitted) {
        form.ui.status(basic::refusal(fitted.problem(), "no fundamental diagram is fitted"));
        return std::nullopt;
    }
    // The record carries the lane number counted from 1, while drawing still needs the slot
    // counted from 0: slot 2 is logged as lane 3.
    FitRecord record{slot + 1, *fitted};
    qk::drawFittedDiagram(form, slot, record.fit);
    // The log gets the fit as a line of text, and the table beside it gets the same fit as a row.
    app::logMeasurement(form, basic::PrintLine().text(fit::fitMarker(record.lane, record.fit)),
                        fitRow(record));
    form.ui.status(fit::fitNote(record.lane, record.fit));
    return record;
}

}  // namespace gestures
