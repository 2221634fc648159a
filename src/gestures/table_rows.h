// SPDX-License-Identifier: MIT
// The rows the gestures give the table Edie.csv beside the log (app/measurement_log.h) where
// they measure nothing: a refusal, with its reason.
#pragma once

#include <string>

#include "app/form.h"
#include "results/result_row.h"

namespace gestures {

// What the current pointer mode measures.
results::Kind measuredKind(const app::Form& form);

// Tells the table that a measurement of the current mode on pic(index) was refused, and why.
void tableRefusal(app::Form& form, int index, const std::string& why);

}  // namespace gestures
