// SPDX-License-Identifier: MIT
#include "import/colour_map.h"

#include <cmath>

namespace import {

namespace {

constexpr double kPi = 3.1415;  // the value the colour scale was made with
constexpr double kSpeedScaleFtS = 70;

}  // namespace

std::optional<int> sineLevel(double x, double k, double c) {
    const double angle = (x + c) / 255 * 2 * kPi * k;
    if (!std::isfinite(angle)) return std::nullopt;
    // 0 <= level <= 255 for every finite angle: the conversion is in range.
    return static_cast<int>(std::floor(127.5 * (1 + std::sin(angle))));
}

std::optional<surface::Colour> colourMap(double x, double kR, double kG, double kB, double cR,
                                         double cG, double cB) {
    const std::optional<int> r = sineLevel(x, kR, cR), g = sineLevel(x, kG, cG),
                             b = sineLevel(x, kB, cB);
    if (!r || !g || !b) return std::nullopt;
    return *r + 256 * *g + 65536 * *b;
}

std::optional<surface::Colour> speedColour(double velocityFtS) {
    const double x = 255 * velocityFtS / kSpeedScaleFtS;
    return colourMap(x, 5.9, 3.0, 3.9, 205, 46, -18);
}

}  // namespace import
