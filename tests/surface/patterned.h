// SPDX-License-Identifier: MIT
// Surfaces for the surface's tests: a picture whose pixels all differ from their neighbours,
// so a wrong pixel shows.
#pragma once

#include <QImage>

#include "surface/surface.h"

namespace surface::test_pictures {

inline QImage pattern(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 71) & 255, (x * 13) & 255));
    return img;
}

inline Surface pictured(int w, int h) {
    Surface s;
    s.setPicture(pattern(w, h));
    s.setScaleMode(ScaleMode::Pixels);
    return s;
}

}  // namespace surface::test_pictures
