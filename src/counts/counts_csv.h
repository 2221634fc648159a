// SPDX-License-Identifier: MIT
// The cumulative counts as a CSV file: one row per crossing, in time order, with the counts
// after it, so that N(t) at any time is the last row at or before t.
#pragma once

#include <filesystem>
#include <string>

#include "basic/expected.h"
#include "counts/cumulative_counts.h"

namespace counts {

// One line: "t_s,N,N_oblique", N_oblique = N - q0 t (q0 in veh/h).
std::string countsCsv(const CountLine& line, double q0Vph);
// Two lines: "t_s,x_m,N_x1,N_x2,between,travel_time_s", a row for each crossing of either
// line (x1's first at equal times); travel_time_s on the rows of x2 whose vehicle crossed x1
// within the image, empty otherwise.
std::string countsCsv(const TwoLineCounts& counts);

// Writes the text beside `path` and renames it into place (basic::PendingFile).
basic::Status writeCsv(const std::filesystem::path& path, const std::string& text);

}  // namespace counts
