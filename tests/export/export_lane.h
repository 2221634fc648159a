// SPDX-License-Identifier: MIT
// Tiny lane pictures for the zoom, export and editing tests: white, with coloured pixels,
// shown as pic(0) of a form in pixel coordinates.
#pragma once

#include <array>
#include <initializer_list>

#include <QImage>

#include "app/form.h"

namespace export_test {

// A white w x h picture to put trajectory pixels on.
class Lane {
public:
    Lane(int w, int h) : m_image(w, h, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    Lane& ink(int x, int y, surface::Colour c = surface::kBlack) {
        if (m_image.rect().contains(x, y)) m_image.setPixel(x, y, surface::toRgb(c));
        return *this;
    }
    // n pixels from (x, y), each dx, dy further.
    Lane& run(int x, int y, int dx, int dy, int n, surface::Colour c = surface::kBlack) {
        for (int k = 0; k < n; ++k) ink(x + k * dx, y + k * dy, c);
        return *this;
    }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

inline void show(app::Form& form, const Lane& lane, int slot = 0) {
    form.ensureSlot(slot);
    form.pic[slot]->setPicture(lane.image());
    form.pic[slot]->setScaleMode(surface::ScaleMode::Pixels);
}

inline void setRegion(app::Form& form, int i, std::array<float, 4> X, std::array<float, 4> Y) {
    form.X1[i] = X[0], form.X2[i] = X[1], form.X3[i] = X[2], form.X4[i] = X[3];
    form.Y1[i] = Y[0], form.Y2[i] = Y[1], form.Y3[i] = Y[2], form.Y4[i] = Y[3];
}

// The region a Square gesture from (x1, y1) to (x2, y2) leaves: corner 1 upper left, 2 lower
// left, 3 lower right, 4 upper right.
inline void setSquare(app::Form& form, int i, float x1, float y1, float x2, float y2) {
    setRegion(form, i, {x1, x1, x2, x2}, {y1, y2, y2, y1});
}

}  // namespace export_test
