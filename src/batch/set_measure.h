// SPDX-License-Identifier: MIT
// The measurements of a regions file made on one image set, as rows: the set's list file is
// read and its lane images loaded as File/Open loads them, its scales made as the length and
// duration boxes make them, and each measurement computed by the same value functions the
// gestures call, in the order of the file. Nothing of a window is involved; the set's pictures
// live only while it is measured.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "batch/regions.h"
#include "results/result_row.h"

namespace batch {

struct SetResult {
    std::vector<results::ResultRow> rows;  // one per measured area, record or refusal
    bool failed = false;  // the set could not be opened, or a measurement was refused
};

// Measures `regions` on the set of list file `listFile` (Open_all.txt). A set that cannot be
// opened gives one refused row per measurement, each with the reason.
SetResult measureSet(const std::filesystem::path& listFile,
                     const std::vector<PlannedMeasurement>& regions);
// The rows of a set that is not measured at all: one refused row per measurement, with `why`.
SetResult refusedSet(const std::string& set, const std::vector<PlannedMeasurement>& regions,
                     const std::string& why);

}  // namespace batch
