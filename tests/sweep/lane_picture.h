// SPDX-License-Identifier: MIT
// Tiny lane pictures for the sweep tests: white, with black trajectory pixels, shown as
// pic(0) of a form in pixel coordinates with round scales.
#pragma once

#include <initializer_list>
#include <utility>

#include <QImage>

#include "app/form.h"

namespace sweep_test {

// A white w x h picture with black pixels at the given (column, row) places.
inline QImage lanePicture(int w, int h, std::initializer_list<std::pair<int, int>> ink = {}) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto [x, y] : ink) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// Shows the picture as lane image 0 with one pixel per second (tf = 900) and per metre
// (xf = 15) on a 100-metre segment.
inline void showLane(app::Form& form, const QImage& image) {
    form.pic[0]->setPicture(image);
    form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
    form.tf = 900;
    form.xf = 15;
    form.segLength = 100;
}

inline surface::Colour pixel(const app::Form& form, int x, int y) {
    return form.pic[0]->pixelAt(x, y);
}

}  // namespace sweep_test
