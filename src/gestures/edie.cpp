// SPDX-License-Identifier: MIT
#include "gestures/edie.h"

#include <optional>
#include <string>

#include "app/form.h"
#include "app/measurement_log.h"
#include "app/modes.h"
#include "app/zoom.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "basic/problem.h"
#include "extract/path_edie.h"
#include "gestures/counting.h"
#include "gestures/marking.h"
#include "gestures/table_rows.h"
#include "measure/bounds.h"
#include "measure/edie_result.h"
#include "measure/edie_text.h"
#include "qk/qk_diagram.h"
#include "results/edie_rows.h"

namespace gestures {

using measure::CornerRule;

using measure::Crossing;
using measure::EdieOptions;
using measure::EdieResult;
using measure::loggable;
using measure::outsideLimitsText;
using measure::Quad;
using measure::readoutText;

using app::Form;
using app::MenuId;
using app::TextId;

namespace {

// The batch and the area within it of a batch's measurement, none for a single one.
void placeInBatch(const Form& form, int op, results::ResultRow& row) {
    if (op == 1) return;
    row.series = form.seriesNumber;
    row.area = form.areaIndex;
}

}  // namespace

void EDIE(Form& form, int& index, int op) {
    if (!form.hasRegionSlot(index)) {
        const std::string why =
            basic::refusal(basic::noRegionSlots(index), "it cannot be measured");
        form.ui.status(why);
        tableRefusal(form, index, why);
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
    Quad lane = form.quad(i);
    if (zoom) {
        for (int k = 0; k < 4; ++k) {
            lane.X[k] = basic::toSingle(zoom->toLaneX(lane.X[k]));
            lane.Y[k] = basic::toSingle(zoom->toLaneY(lane.Y[k]));
        }
        form.pic[counted]->cls();
    }

    const bool platoon = app::isMode(form, MenuId::mnuFollowPlatoon);
    const EdieOptions options{platoon ? CornerRule::EntryExitSides : CornerRule::FourSides,
                              form.waveSpeed, countRules(form)};
    EdieResult result = measureRegion(*form.pic[counted], lane, form, options);
    lane = result.sums.counted;
    // The snapped corners are the region's from now on; the zoom view keeps its own.
    if (!zoom) form.setQuad(i, lane);
    std::vector<Crossing>& crossings = result.sums.crossings;
    if (zoom) {
        for (Crossing& c : crossings)
            c = {basic::toSingle(zoom->toViewX(c.col)), basic::toSingle(zoom->toViewY(c.row))};
    }
    recordCrossings(form, 0, crossings);
    const int n = static_cast<int>(crossings.size());

    if (op == 1) prt_areas(form, i, n);

    form.text(TextId::Text3).text = readoutText(result);
    form.lastV = result.v;
    form.lastK = result.k;
    form.lastQ = result.qSingle();
    const measure::EdieBounds bounds = measure::edieBounds(result, form);
    const auto kept = [](const std::optional<double>& value,
                         const std::optional<measure::Interval>& b)
        -> std::optional<model::MeasurementMemory::Bounds> {
        if (!value || !b) return std::nullopt;
        return model::MeasurementMemory::Bounds{b->low, b->high};
    };
    form.lastVBounds = kept(result.v, bounds.v);
    form.lastKBounds = kept(result.k, bounds.k);
    form.lastQBounds = kept(result.q, bounds.q);
    const std::vector<extract::Path>* paths = form.lanePaths.of(counted, *form.pic[counted]);
    form.lanePaths.lastExact =
        paths ? std::optional(extract::edieOfPaths(*paths, lane, form)) : std::nullopt;

    results::ResultRow row = results::edieRow(measuredKind(form), counted + 1, result, form);
    placeInBatch(form, op, row);
    if (const auto& exact = form.lanePaths.lastExact) {
        row.qExact = exact->q;
        row.kExact = exact->k;
        row.vExact = exact->v;
    }
    const std::optional<double> qmax = form.number(TextId::txtQmax);
    if (!qmax) {
        const char* why =
            "The flow limit Qmax is not a number: the measurement is shown but not "
            "logged or plotted.";
        form.ui.status(why);
        row.status = results::Status::NotLogged;
        row.reason = why;
        app::tableRow(form, row);
        return;
    }
    if (loggable(result, *qmax)) {
        app::logMeasurement(form, recordLine(counted + 1, result, lane, form), row);
        ++form.measureCount;
        const auto pointBounds = [](const std::optional<model::MeasurementMemory::Bounds>& b) {
            return b ? std::optional(model::QkState::Bounds{b->low, b->high}) : std::nullopt;
        };
        qk::drawQK(form, result.k.value_or(0), result.q, i, form.areaColor,
                   pointBounds(form.lastKBounds), pointBounds(form.lastQBounds));
        if (form.menu(MenuId::mnuqkErrorBars).checked && bounds.k && bounds.q)
            qk::drawQKBounds(form, result.k.value_or(0), result.q, bounds.k->low, bounds.k->high,
                             bounds.q->low, bounds.q->high, form.areaColor);
    } else {
        row.status = results::Status::OutsideLimits;
        row.reason = outsideLimitsText(result, *qmax);
        app::tableRow(form, row);
        // A batch's areas are told by its outlines; a single measurement says it went nowhere.
        if (op == 1) form.ui.status(row.reason);
    }
}

}  // namespace gestures
