// SPDX-License-Identifier: MIT
#include "gestures/wave_command.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/form.h"
#include "app/measurement_log.h"
#include "app/modes.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "results/result_row.h"
#include "wave/wave_estimate.h"

namespace gestures {

namespace {

// The colour of the fitted wave lines.
constexpr surface::Colour kWaveColour = surface::kRed;

// The current box of lane image i: the region a Square or Trapezoid left, when it has an area.
std::optional<wave::PixelBox> currentBox(const app::Form& form, int i) {
    // Only these two modes count as leaving a region; in the others the empty result lets the
    // estimate cover the whole image.
    if (!app::isMode(form, app::MenuId::mnuSquare) && !app::isMode(form, app::MenuId::mnuTrapezoid))
        return std::nullopt;
    const measure::Quad q = form.quad(i);
    // The box spans the smallest to the largest corner coordinate, so the order of the corners
    // does not matter: X values 40, 10, 12, 38 give 10 to 40. A slanted trapezoid is therefore
    // measured over its bounding box.
    const auto [x0, x1] = std::minmax_element(q.X.begin(), q.X.end());
    const auto [y0, y1] = std::minmax_element(q.Y.begin(), q.Y.end());
    // A region without width or height counts as no box.
    if (!(*x1 > *x0 && *y1 > *y0)) return std::nullopt;
    return wave::PixelBox{std::lround(*x0), std::lround(*y0), std::lround(*x1), std::lround(*y1)};
}

// Two decimals for display; the log line and form.waveSpeed take the speed itself, not this text.
std::string kmh(double v) {
    return basic::formatFixed(v, 2);
}

}  // namespace

void mnuEstimateWave_Click(app::Form& form) {
    const int i = form.ActivePic;
    // Shared ending of the refusals below, each of which returns before form.waveSpeed is
    // assigned.
    const std::string stays = "the wave speed stays " + basic::numberText(form.waveSpeed) + " km/h";
    if (i == form.ML) {
        // The zoom view's pixels are stretched across and along the road by other factors.
        form.ui.status("Estimate Wave Speed measures a lane image, not the zoom view: " + stays +
                       ".");
        return;
    }
    // The order matters: the index range and the slot must hold before form.pic[i] is
    // dereferenced.
    if (i < 0 || i > form.ML || !form.hasSlot(i) || !form.pic[i]->hasPicture()) {
        form.ui.status("Estimate Wave Speed measures a lane image, and none is shown: " + stays +
                       ".");
        return;
    }
    surface::Surface& s = *form.pic[i];
    // Kept beyond the estimate, because it also decides whether corners go into the row and how
    // the status names the area.
    const auto box = currentBox(form, i);
    const auto estimate = wave::estimateWave(s, box, form);
    // Leaves before anything is cleared, drawn or logged, so a failed estimate keeps the earlier
    // drawing.
    if (!estimate.hasValue()) {
        form.ui.status(basic::refusal(estimate.problem(), stays));
        return;
    }
    const wave::SpeedFit& w = estimate->wave;

    // The mode is set first so that the lines come out in kWaveColour whatever mode a gesture
    // left. The clearing waits until here because only a successful estimate has new lines to
    // replace the old drawing.
    s.setDrawMode(surface::DrawMode::CopyPen);
    s.cls();
    for (const wave::FittedLine& l : w.fit.lines)
        s.line(l.from.col, l.from.row, l.to.col, l.to.row, kWaveColour);
    results::ResultRow row;
    row.kind = results::Kind::WaveFit;
    row.lane = i + 1;
    row.count = w.vehicles;
    if (box) row.corners = results::cornersOf(form.quad(i), form);
    row.waveSpeedKmH = w.speedKmh;
    row.waveLowKmH = w.intervalKmh.low;
    row.waveHighKmH = w.intervalKmh.high;
    app::logMeasurement(form,
                        basic::PrintLine()
                            .text("**NEW WAVE:**")
                            .number(w.speedKmh)
                            .number(w.intervalKmh.low)
                            .number(w.intervalKmh.high)
                            .number(w.vehicles),
                        row);
    // This is the value that tauSeries later hands to measureTauSeries and to the bounds of each
    // record.
    form.waveSpeed = w.speedKmh;

    std::string text = "wave v = " + kmh(w.speedKmh) + " km/hr [" + kmh(w.intervalKmh.low) + " - " +
                       kmh(w.intervalKmh.high) + "] - # vehs = " + std::to_string(w.vehicles);
    // The arrival shock is optional and appears in Text3 alone; it goes neither into the row nor
    // into form.waveSpeed.
    if (estimate->arrival)
        text += " - arrival shock = " + kmh(estimate->arrival->speedKmh) + " km/hr";
    form.text(app::TextId::Text3).text = text;
    form.ui.status("Wave speed " + kmh(w.speedKmh) + " km/h (95 % interval " +
                   kmh(w.intervalKmh.low) + " to " + kmh(w.intervalKmh.high) + ") from " +
                   std::to_string(w.vehicles) + " vehicles driving off " +
                   (box ? "in the box" : "on lane " + std::to_string(i + 1)) + " along " +
                   std::to_string(w.fit.lines.size()) +
                   (w.fit.lines.size() == 1 ? " wave" : " waves") +
                   "; later Platoon, Loop Detector and eta clicks use it.");
}

}  // namespace gestures
