// SPDX-License-Identifier: MIT
#include "qk/qk_diagram.h"
