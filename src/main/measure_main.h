// SPDX-License-Identifier: MIT
// kymolane measure ...: the command-line mode that measures many image sets (batch/).
#pragma once

namespace kymomain {

// argv[0] is "measure"; the exit status of the command.
int runMeasure(int argc, char** argv);

}  // namespace kymomain
