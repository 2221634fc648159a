// SPDX-License-Identifier: MIT
// Reading the lane images an import made.
#pragma once

#include "app/form.h"

namespace import_test {

inline surface::Colour pixel(const app::Form& form, int slot, int col, int row) {
    return form.pic[slot]->pixelAt(col, row);
}

// Every pixel of lane image `slot` white.
inline bool blank(const app::Form& form, int slot) {
    const auto& s = *form.pic[slot];
    for (int y = 0; y < s.clientHeight(); ++y)
        for (int x = 0; x < s.clientWidth(); ++x)
            if (s.pixelAt(x, y) != surface::kWhite) return false;
    return true;
}

}  // namespace import_test
