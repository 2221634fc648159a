// SPDX-License-Identifier: MIT
// A lane image in memory and the drawing of trajectories into it.
#pragma once

#include <cstdint>
#include <vector>

#include "setup.h"
#include "simulation.h"

namespace samplegen {

struct Rgb {
    std::uint8_t r, g, b;
};

// Top-down RGB pixels, white when made. Pixels outside are silently skipped, so lines may run
// past the edges.
class Raster {
public:
    Raster(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb pixel(int x, int y) const { return m_pixels[index(x, y)]; }
    const std::vector<Rgb>& pixels() const { return m_pixels; }

    void plot(int x, int y, Rgb colour);
    // Bresenham's line, both end points included: consecutive pixels touch (8-connected).
    void line(int x0, int y0, int x1, int y1, Rgb colour);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Draws the vehicle as one polyline through its simulation samples (rounded to pixels) that lie
// near the image, in black.
void drawVehicle(Raster& raster, const Vehicle& vehicle, const Setup& setup);

}  // namespace samplegen
