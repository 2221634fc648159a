// SPDX-License-Identifier: MIT
// kymolane measure --regions REGIONS.csv [--out results.csv] [-j N] SET...: the measurements of
// a regions file (batch/regions.h) made on many image sets without a window, into one CSV
// table. A SET is a list file, or a folder whose every Open_all.txt (at any depth) is a set.
// Sets are measured in parallel, N at a time (default: the number of cores), and only the sets
// in flight hold pictures. The table has the columns of Edie.csv after a first column `source`,
// the SET argument the row comes from, and lists the sets in the order of the arguments (a
// folder's sets in name order). A set that cannot be measured does not stop the others: its
// rows are refused with the reason. The table is written beside its name and renamed when
// complete; an earlier table of that name is kept under a time-stamped name first.
//
// Exit status: 0 when every measurement was made, 1 when a set or a measurement was refused,
// 2 on bad arguments or a regions file that cannot be read (nothing is measured), 4 when the
// table cannot be written.
#pragma once

#include <ostream>

namespace batch {

// argv[0] is "measure". A progress line goes to `err` when `progress` is true (standard error
// is a terminal).
int runMeasureCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool progress);

// The usage text of the command.
extern const char* const kMeasureUsage;

}  // namespace batch
