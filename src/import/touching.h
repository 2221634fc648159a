// SPDX-License-Identifier: MIT
// Where the trajectories an import draws touch: in a pixel column, two trajectories with fewer
// than two white pixels between them read as one crossing to the counter (its probe is two
// pixels tall), so a measurement over them undercounts. The import hands every segment it
// draws to this collector and reports, per lane image, the share of columns where that
// happens, so the user knows when to raise the import's resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace import {

class TouchingColumns {
public:
    // Lane images 0..slots-1 of widthPx x heightPx pixels.
    TouchingColumns(int slots, int widthPx, int heightPx);

    // A straight segment of trajectory `id` in lane image `slot`, in pixel coordinates (pixel i
    // covers [i - 0.5, i + 0.5)). What lies outside the picture is left out.
    void segment(int slot, std::int64_t id, double c0, double r0, double c1, double r1);

    // Share 0..1 of the picture's columns in which two different trajectories touch.
    double share(int slot) const;

private:
    struct Piece {
        std::int32_t col;
        std::int64_t id;
        float top, bottom;  // rows, top <= bottom
    };
    int m_width, m_height;
    std::vector<std::vector<Piece>> m_pieces;
};

// The share above which the report advises a higher resolution.
inline constexpr double kTouchingHint = 0.01;

// "trajectories touch in 12.3 %, 40 %, 0 %, ... of the pixel columns of lanes 1 to 7", and
// when a share is above kTouchingHint, which lanes and the advice to raise the resolution.
std::string touchingReport(const TouchingColumns& touching, int lanes);

}  // namespace import
