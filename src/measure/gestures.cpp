// SPDX-License-Identifier: MIT
#include "measure/gestures.h"
