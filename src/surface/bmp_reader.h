// SPDX-License-Identifier: MIT
// Lane images are kept as uncompressed 24-bit bitmaps, bottom row first, as this program
// writes them. Those are read here straight into the picture, a block of rows at a time, at
// the speed of memory; any other bitmap is left to Qt's decoder.
#pragma once

#include <cstddef>
#include <optional>

#include <QIODevice>
#include <QImage>

namespace surface {

// The picture of a plain 24-bit BMP whose header (the file's first `got` bytes, already
// checked against the file's size) is `head`: 32-bit RGB with the file's resolution, as Qt's
// decoder gives it; a null picture when its pixels cannot be read. No value for any other
// kind of bitmap.
std::optional<QImage> readPlainBmp(QIODevice& device, const unsigned char* head, std::size_t got);

}  // namespace surface
