// SPDX-License-Identifier: MIT
// The main window's own size and whether the session is to end.
#pragma once

namespace model {

struct WindowState {
    // ---- The window's own size in window units (the zoom uses the room available).
    double formWidth = 19110;
    double formHeight = 11280;
    bool quitRequested = false;
};

}  // namespace model
