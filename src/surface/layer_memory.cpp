// SPDX-License-Identifier: MIT
#include "surface/layer_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <QColorSpace>
#include <QString>

namespace surface {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a layer takes ordinary memory: its pages are few anyway.
constexpr std::size_t kHugeFrom = std::size_t{4} << 20;
// From this size a copy is shared among kCopyThreads threads.
constexpr std::size_t kParallelFrom = std::size_t{32} << 20;
constexpr int kCopyThreads = 4;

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
    uchar* toBits = to.bits();
    const uchar* fromBits = from.constBits();
    const qsizetype toStride = to.bytesPerLine(), fromStride = from.bytesPerLine();
    const auto copyRows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(toBits + y * toStride, fromBits + y * fromStride, row);
    };
    // A lane-sized copy is mostly the kernel clearing fresh pages: a few threads share it.
    const int h = from.height();
    const std::size_t bytes = row * static_cast<std::size_t>(h);
    const int parts = bytes >= kParallelFrom ? kCopyThreads : 1;
    std::vector<std::thread> helpers;
    for (int k = 1; k < parts; ++k)
        helpers.emplace_back(copyRows, static_cast<int>(static_cast<long>(h) * k / parts),
                             static_cast<int>(static_cast<long>(h) * (k + 1) / parts));
    copyRows(0, static_cast<int>(static_cast<long>(h) / parts));
    for (std::thread& t : helpers) t.join();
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
