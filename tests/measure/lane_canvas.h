// SPDX-License-Identifier: MIT
// Tiny generated lane images for the measurement tests: white pictures with a few one-pixel
// trajectories, shown on pic(0) of a fresh form in pixel coordinates.
#pragma once

#include <QImage>

#include "app/form.h"

namespace measure_test {

// A white w x h picture to draw black trajectory pixels on.
class Canvas {
public:
    Canvas(int w, int h) : m_image(w, h, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    Canvas& ink(int x, int y) {
        if (m_image.rect().contains(x, y)) m_image.setPixel(x, y, qRgb(0, 0, 0));
        return *this;
    }
    // Row y from column x0 to x1 inclusive.
    Canvas& row(int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) ink(x, y);
        return *this;
    }
    // Column x from row y0 to y1 inclusive.
    Canvas& column(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) ink(x, y);
        return *this;
    }
    // The rising diagonal y = c - x (a vehicle moving downstream at one row per column),
    // across the whole picture.
    Canvas& rising(int c) {
        for (int x = 0; x < m_image.width(); ++x) ink(x, c - x);
        return *this;
    }
    // The falling diagonal y = x + c, across the whole picture.
    Canvas& falling(int c) {
        for (int x = 0; x < m_image.width(); ++x) ink(x, x + c);
        return *this;
    }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

// The scenes the Edie tests measure over the square (10, 5)-(85, 30) of a 100 x 40 picture.
inline Canvas edieScene() {
    return Canvas(100, 40);
}
// Four parallel rising diagonals y = c - x from the bottom side to the top side: each enters the
// bottom side at column c - 31 (the probe's pixel below) and leaves the top side at c - 6.
inline Canvas fourTrajectories() {
    return edieScene().rising(45).rising(55).rising(65).rising(75);
}
// Enters the left side at row 9, leaves the right side at row 19: 10 rows backwards.
inline Canvas slowlyFalling() {
    Canvas c = edieScene();
    for (int x = 0; x < 100; ++x) c.ink(x, 10 + (x - 10) * 10 / 75);
    return c;
}

// Shows the picture on a lane surface, in pixel coordinates as an opened image set has it.
inline void showOn(surface::Surface& s, const Canvas& canvas) {
    s.setPicture(canvas.image());
    s.setScaleMode(surface::ScaleMode::Pixels);
}
// The same on lane image 0 of a form.
inline void showOnPic0(app::Form& form, const Canvas& canvas) {
    showOn(*form.pic[0], canvas);
}

}  // namespace measure_test
