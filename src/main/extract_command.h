// SPDX-License-Identifier: MIT
// kymolane extract SET [--out DIR] [--score VEHICLES]: every trajectory of each lane image of
// the image set SET (an Open_all.txt) as vectors, written as files, without the window.
#pragma once

#include <iosfwd>

namespace kymomain {

// argv[1] is "extract". Tells on `out` what it wrote and on `err` what it could not do;
// 0 when every lane was written, 1 when something failed, 2 for a wrong command line.
int runExtract(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace kymomain
