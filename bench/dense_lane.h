// SPDX-License-Identifier: MIT
// The lane image the measurement and window benchmarks draw on: white, crossed by a black
// trajectory every `gap` columns, each rising one row a column.
#pragma once

#include <QImage>

namespace bench_support {

inline QImage denseLane(int w, int h, int gap) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x0 = -h; x0 < w; x0 += gap)
        for (int y = 0; y < h; ++y)
            if (int x = x0 + (h - 1 - y); x >= 0 && x < w) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

}  // namespace bench_support
