// SPDX-License-Identifier: MIT
#include "measure/crossing.h"
