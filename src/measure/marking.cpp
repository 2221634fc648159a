// SPDX-License-Identifier: MIT
#include "measure/marking.h"
