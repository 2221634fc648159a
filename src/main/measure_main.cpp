// SPDX-License-Identifier: MIT
#include "measure_main.h"

#include <unistd.h>

#include <iostream>

#include "batch/measure_command.h"

namespace kymomain {

int runMeasure(int argc, char** argv) {
    // Lane images are read without a display; no application object is needed for that.
    return batch::runMeasureCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}

}  // namespace kymomain
