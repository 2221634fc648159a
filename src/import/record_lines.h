// SPDX-License-Identifier: MIT
// The record lines of a trajectory file: lines that hold exactly the record's numbers.
#pragma once

#include <span>

#include "import/line_reader.h"
#include "import/problems.h"

namespace import {

// Reads lines until one holds exactly out.size() numbers (read into `out`); true then, false
// at the end of the file. Blank lines are passed over; every other line that is not a record
// (too few or too many items, a non-number, a line cut for its length) is added to
// `problems` with its number and what is wrong with it.
bool nextRecordLine(LineReader& lines, std::span<double> out, Problems& problems);

}  // namespace import
