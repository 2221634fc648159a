// SPDX-License-Identifier: MIT
// The scrolling of the shown lane image.
#pragma once

namespace model {

struct Navigation {
    // ---- Navigation and scrolling.
    float Fscroll = 0;
    int lastVScroll = 0;
};

}  // namespace model
