// SPDX-License-Identifier: MIT
// The region a measurement counts over, and a crossing it finds: values in pixels of one lane
// image, single precision as the corner tables hold them.
#pragma once

#include <array>
#include <utility>

namespace measure {

// Where a trajectory crosses a side: pixel column (time) and row (distance).
struct Crossing {
    float col = 0;
    float row = 0;
};

// The four corners P1..P4 of a region. P1-P2 and P2-P3 are its entry sides, P4-P3 and P1-P4
// its exit sides.
struct Quad {
    std::array<float, 4> X{};
    std::array<float, 4> Y{};

    // The Square of a box dragged from (xa, ya) to (xb, yb), from any corner: P1 upper left,
    // P2 lower left, P3 lower right, P4 upper right.
    static Quad fromBox(float xa, float ya, float xb, float yb) {
        if (xa > xb) std::swap(xa, xb);
        if (ya > yb) std::swap(ya, yb);
        return Quad{{xa, xa, xb, xb}, {ya, yb, yb, ya}};
    }

    friend bool operator==(const Quad&, const Quad&) = default;
};

}  // namespace measure
