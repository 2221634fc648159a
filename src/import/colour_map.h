// SPDX-License-Identifier: MIT
// Speed colours of the NGSIM import: three sine waves over a level x, one per channel.
#pragma once

#include <optional>

#include "surface/surface.h"

namespace import {

// floor(127.5 * (1 + sin(k * 3.1415 * 2 * (x + c) / 255))), the product formed as
// ((x + c) / 255) * 2, then * 3.1415, then * k: a channel level 0..255. nullopt when the angle
// is no finite number (x beyond about 1.5e306 overflows it), which has no sine.
std::optional<int> sineLevel(double x, double k, double c);

// The colour value R + 256 G + 65536 B with R = sineLevel(x, kR, cR), and so on; nullopt when
// a level cannot be computed.
std::optional<surface::Colour> colourMap(double x, double kR, double kG, double kB, double cR,
                                         double cG, double cB);

// The colour of a car at `velocityFtS`: colourMap of x = 255 * velocity / 70 with the speed
// scale's constants. x is not limited, so speeds above 70 ft/s wrap around the scale. nullopt
// for a speed whose colour cannot be computed (above about 4.9e307 ft/s x overflows):
// such a car is drawn in kUnknownSpeed.
std::optional<surface::Colour> speedColour(double velocityFtS);
inline constexpr surface::Colour kUnknownSpeed = surface::kBlack;

using surface::kBlue;
using surface::kMagenta;
using surface::kRed;

}  // namespace import
