// SPDX-License-Identifier: MIT
#include "raster.h"

#include <cmath>
#include <cstdlib>

namespace samplegen {

// Keeps a lane image as one row-major array of pixels and draws trajectories into it. drawVehicle
// turns each simulation sample near the image into a pixel through Scales and joins it to the
// previous one with line, which sets its pixels one by one through plot. plot does the clipping,
// so line can be given end points beyond the edges.
Raster::Raster(int width, int height)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
               Rgb{255, 255, 255}) {}

void Raster::plot(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[index(x, y)] = colour;
}

void Raster::line(int x0, int y0, int x1, int y1, Rgb colour) {
    const int dx = std::abs(x1 - x0);
    // dy is kept negative so that one err serves both axes. From (0, 0) to (2, 1), err starts at 2
    // - 1 = 1 and the pixels are (0, 0), (1, 1), (2, 1).
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        // Taken once before both tests, so that a single pass can step in x and y and move
        // diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void drawVehicle(Raster& raster, const Vehicle& vehicle, const Setup& setup) {
    const Scales scales(setup);
    constexpr Rgb kInk{0, 0, 0};
    // A margin of a few pixels around the image, so lines run through its edges.
    const double marginS = 2.0;
    const double marginM = 10.0;
    bool started = false;
    int lastX = 0;
    int lastY = 0;
    for (long k = vehicle.firstStep; k <= vehicle.lastStep(); ++k) {
        const double tS = k * setup.stepS;
        const double xM = vehicle.positionAt(k);
        if (tS < -marginS || tS > setup.durationS() + marginS || xM < -marginM ||
            xM > setup.lengthM + marginM) {
            continue;
        }
        // Ties go to even, like every other conversion of a fraction to a pixel.
        const int px = static_cast<int>(std::nearbyint(scales.columnOfTime(tS)));
        const int py = static_cast<int>(std::nearbyint(scales.rowOfDistance(xM)));
        if (!started) {
            raster.plot(px, py, kInk);
            started = true;
        } else if (px != lastX || py != lastY) {
            raster.line(lastX, lastY, px, py, kInk);
        }
        lastX = px;
        lastY = py;
    }
}

}  // namespace samplegen
