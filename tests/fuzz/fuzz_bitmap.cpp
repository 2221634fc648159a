// SPDX-License-Identifier: MIT
// Loading a bitmap file through the picture surface: whatever the bytes, the load either
// fails with a reason and leaves the surface as it was, or gives a picture the frame fits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scratch_file.h"
#include "surface/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::writeScratch(".bmp", data, size);
    surface::Surface s;
    const int before = s.clientWidth();
    const std::string error = s.loadPicture(file);
    if (error.empty()) {
        if (s.width() != 15.0 * (s.clientWidth() + 4)) __builtin_trap();
        (void)s.point(0, 0);
    } else if (s.clientWidth() != before || s.hasPicture()) {
        __builtin_trap();
    }
    return 0;
}
