// SPDX-License-Identifier: MIT
// The results panel's rows: the last measurement's v, k and q, the last line's speed, count,
// duration and flow, and the batch's series number and count of areas, each with its unit;
// after Extract Trajectories, the last area's v, k and q computed exactly from the paths.
#pragma once

#include <string>
#include <vector>

#include "app/form_fwd.h"

namespace app {

struct ResultRow {
    std::string group;  // "Area", "Line", "Batch"
    std::string name;
    std::string value;  // "—" while there is none
    std::string unit;
};

std::vector<ResultRow> resultRows(const Form& form);

}  // namespace app
