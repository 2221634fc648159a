// SPDX-License-Identifier: MIT
#include "sweep/speeds_along_line.h"

namespace sweep {

// Arrives with the trajectory sweep; until then the speeds have no value.
void calc_speeds_along_line(app::Form&, int, int, std::optional<double>&, std::optional<double>&) {}

}  // namespace sweep
