// SPDX-License-Identifier: MIT
#include "surface/layer_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include <QColorSpace>
#include <QString>

namespace surface {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a layer takes ordinary memory: its pages are few anyway.
constexpr std::size_t kHugeFrom = std::size_t{4} << 20;

void freeLayer(void* memory) {
    std::free(memory);
}

}  // namespace

QImage newLayer(int w, int h) {
    if (w <= 0 || h <= 0) return QImage();
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (bytes < kHugeFrom) return QImage(w, h, QImage::Format_RGB32);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory) return QImage(w, h, QImage::Format_RGB32);
    ::madvise(memory, rounded, MADV_HUGEPAGE);  // advice only: ordinary pages if refused
    return QImage(static_cast<uchar*>(memory), w, h, static_cast<qsizetype>(w) * 4,
                  QImage::Format_RGB32, freeLayer, memory);
}

QImage layerCopy(const QImage& from) {
    if (from.isNull()) return QImage();
    QImage to = newLayer(from.width(), from.height());
    if (to.isNull()) return from.copy();
    const std::size_t row = static_cast<std::size_t>(from.width()) * 4;
    if (from.bytesPerLine() == to.bytesPerLine()) {
        std::memcpy(to.bits(), from.constBits(), row * static_cast<std::size_t>(from.height()));
    } else {
        for (int y = 0; y < from.height(); ++y)
            std::memcpy(to.scanLine(y), from.constScanLine(y), row);
    }
    // What QImage::copy() keeps besides the pixels: a picture saved after it is the same file.
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setOffset(from.offset());
    to.setDevicePixelRatio(from.devicePixelRatio());
    for (const QString& key : from.textKeys()) to.setText(key, from.text(key));
    to.setColorSpace(from.colorSpace());
    return to;
}

void ownLayer(QImage& layer) {
    if (!layer.isNull() && !layer.isDetached()) layer = layerCopy(layer);
}

}  // namespace surface
