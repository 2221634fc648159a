// SPDX-License-Identifier: MIT
#include "gestures/table_rows.h"

#include "app/measurement_log.h"
#include "app/modes.h"

namespace gestures {

using app::MenuId;
using results::Kind;

// Turns the current pointer mode into a result kind and records refused measurements under it. The
// modes are tested in order and the first match wins, with Square for whatever matches none.
// tableRefusal adds the lane, counted from 1, the status and the reason, and sets no measured
// values.
results::Kind measuredKind(const app::Form& form) {
    if (app::isMode(form, MenuId::mnuTrapezoid)) return Kind::Trapezoid;
    if (app::isMode(form, MenuId::mnuLine)) return Kind::Line;
    if (app::isMode(form, MenuId::mnuFollowPlatoon)) return Kind::PlatoonArea;
    if (app::isMode(form, MenuId::mnuLoopDetector)) return Kind::LoopInterval;
    if (app::isMode(form, MenuId::mnuEta)) return Kind::EtaRecord;
    if (app::isMode(form, MenuId::mnuHeadSpace)) return Kind::SpacingRecord;
    return Kind::Square;
}

void tableRefusal(app::Form& form, int index, const std::string& why) {
    results::ResultRow row;
    row.kind = measuredKind(form);
    row.lane = index + 1;
    row.status = results::Status::Refused;
    row.reason = why;
    app::tableRow(form, row);
}

}  // namespace gestures
