// SPDX-License-Identifier: MIT
#include "gestures/sweep.h"

#include "app/form.h"

#include <ostream>

namespace gestures {

using sweep::appendBracketedPair;
using sweep::appendPoint;
using sweep::kNoSamples;
using sweep::traceTrajectory;
using sweep::writeFileLine;

namespace {

// Traces one trajectory on a lane image and hands its samples to the writer chosen by F.
// sweep_speed gets the picture from sweptImage and the step from samplingInterval, then makes the
// same traceTrajectory call in each branch with a different sample callback. The resulting speed
// goes to form.lastSpeed, which a refused sweep leaves untouched. samplingInterval keeps the last
// rejected box text in the form, so that repeated sweeps do not repeat its message.
constexpr double kDefaultIntervalSec = 10;

}  // namespace

int samplingInterval(app::Form& form) {
    const std::optional<double> v = form.number(app::TextId::Text1_3);
    if (v) {
        // A valid number forgets the noted text, so the same bad text entered again later is
        // reported again.
        form.sweep.notedIntervalText.reset();
    } else {
        const std::string& text = form.text(app::TextId::Text1_3).text;
        if (form.sweep.notedIntervalText != text) {
            form.sweep.notedIntervalText = text;
            form.ui.status("Text1(3): '" + text +
                           "' is not a number of seconds; the sweep samples every 10 seconds.");
        }
    }
    return sweep::samplingInterval(v.value_or(kDefaultIntervalSec), form.tf);
}

surface::Surface* sweptImage(app::Form& form, int index) {
    if (index < 0 || !form.hasSlot(index)) {
        form.ui.status("No lane image " + std::to_string(index + 1) + " to sweep.");
        return nullptr;
    }
    return form.pic[index].get();
}

void sweep_speed(app::Form& form, double x, double y, int index, double xMax, double ymin,
                 std::string& c, int F, std::ostream* file11) {
    surface::Surface* const pic = sweptImage(form, index);
    if (!pic) return;
    const int step = samplingInterval(form);
    const measure::Scales& scales = form;
    surface::Surface::PixelPen paint(*pic);  // pset for each pixel, set up once
    double speed;
    if (F == kPointList) {
        speed = traceTrajectory(*pic, x, y, xMax, ymin, step, scales, paint,
                                [&c](double sx, double sy) {
                                    appendPoint(c, {sx, sy});
                                });
    } else if (F == kBracketedPairs) {
        speed =
            traceTrajectory(*pic, x, y, xMax, ymin, step, scales, paint, [&](double sx, double sy) {
                appendBracketedPair(c, {sx, sy}, scales);
            });
    } else if (F == kFileLines && file11) {
        // With F = 3 but no stream, control falls through to the last branch: the trajectory is
        // still traced and painted and its speed kept, but no sample is written.
        speed =
            traceTrajectory(*pic, x, y, xMax, ymin, step, scales, paint, [&](double sx, double sy) {
                writeFileLine(*file11, {sx, sy}, scales);
            });
    } else {
        speed = traceTrajectory(*pic, x, y, xMax, ymin, step, scales, paint, kNoSamples);
    }
    form.lastSpeed = speed;
}

}  // namespace gestures
