// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "extract/extraction.h"
