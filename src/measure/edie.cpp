// SPDX-License-Identifier: MIT
#include "measure/edie.h"
