// SPDX-License-Identifier: MIT
#include "gestures/fundamental_diagram.h"

#include "app/form.h"
#include "app/measurement_log.h"
#include "basic/messages.h"
#include "basic/print_line.h"
#include "fit/fit_text.h"
#include "qk/fitted_diagram.h"

namespace gestures {

std::optional<FitRecord> mnuFitFundamentalDiagram_Click(app::Form& form) {
    const int slot = form.ActivePic;
    const auto fitted = fit::fitTriangleWithIntervals(qk::diagramPoints(form, slot));
    if (!fitted) {
        form.ui.status(basic::refusal(fitted.problem(), "no fundamental diagram is fitted"));
        return std::nullopt;
    }
    FitRecord record{slot + 1, *fitted};
    qk::drawFittedDiagram(form, slot, record.fit);
    app::writeLogLine(form, basic::PrintLine().text(fit::fitMarker(record.lane, record.fit)));
    form.ui.status(fit::fitNote(record.lane, record.fit));
    return record;
}

}  // namespace gestures
