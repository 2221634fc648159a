// SPDX-License-Identifier: MIT
// 24-bit BMP output: BITMAPFILEHEADER + BITMAPINFOHEADER, rows bottom-up, padded to 4 bytes.
#pragma once

#include <string>

#include "raster.h"

namespace samplegen {

// Throws std::runtime_error when the file cannot be written.
void writeBmp24(const std::string& path, const Raster& raster);

}  // namespace samplegen
