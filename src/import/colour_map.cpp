// SPDX-License-Identifier: MIT
#include "import/colour_map.h"

#include <cmath>

namespace import {

namespace {

constexpr double kPi = 3.1415;  // the value the colour scale was made with
constexpr double kSpeedScaleFtS = 70;

}  // namespace

int sineLevel(double x, double k, double c) {
    const double angle = (x + c) / 255 * 2 * kPi * k;
    return static_cast<int>(std::floor(127.5 * (1 + std::sin(angle))));
}

surface::Colour colourMap(double x, double kR, double kG, double kB, double cR, double cG,
                          double cB) {
    return sineLevel(x, kR, cR) + 256 * sineLevel(x, kG, cG) + 65536 * sineLevel(x, kB, cB);
}

surface::Colour speedColour(double velocityFtS) {
    const double x = 255 * velocityFtS / kSpeedScaleFtS;
    return colourMap(x, 5.9, 3.0, 3.9, 205, 46, -18);
}

}  // namespace import
