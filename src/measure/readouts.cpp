// SPDX-License-Identifier: MIT
#include "measure/readouts.h"
