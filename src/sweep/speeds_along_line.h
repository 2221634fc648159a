// SPDX-License-Identifier: MIT
// Speeds of the vehicles crossing a drawn line.
#pragma once

#include <optional>

#include "app/form.h"

namespace sweep {

// calc_speeds_along_line: mean and harmonic-mean speed (km/h) of the n vehicles crossing the
// last line of pic(index); no value when they cannot be measured.
void calc_speeds_along_line(app::Form& form, int index, int n, std::optional<double>& avgV,
                            std::optional<double>& hrmV);

}  // namespace sweep
