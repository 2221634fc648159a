// SPDX-License-Identifier: MIT
// Pixel memory of a surface's layers. A lane image is tens to hundreds of megabytes, and a
// figure or a walk goes through it column by column, one row (and so one 4 KiB page) per
// pixel: layers of that size are held in memory the kernel may back with 2 MiB pages, so
// that those walks miss the address translation cache once per 2 MiB instead of once a row,
// and filling fresh memory takes one fault per 2 MiB instead of one per 4 KiB.
#pragma once

#include <QImage>

namespace surface {

// A w x h 32-bit RGB image, its pixels not set; null when w or h is not positive or the memory
// cannot be had.
QImage newLayer(int w, int h);
// A copy of a 32-bit RGB image in such memory (null stays null).
QImage layerCopy(const QImage& from);
// Makes `layer` the only holder of its pixels, copying them into such memory when it shares
// them (QImage's own copy would take ordinary memory).
void ownLayer(QImage& layer);

}  // namespace surface
