// SPDX-License-Identifier: MIT
// What a picture's ink looks like: the histogram of its pixels' darkest channels, the share of
// its trajectory pixels that are light, and an ink level read from the histogram.
//
// A picture drawn pixel-exact holds white road and dark lines. One that went through a plotting
// tool's anti-aliasing, a lossy format or a grid also holds light pixels (darkest channel 200 or
// more) that the default rule reads as trajectories; their share tells such a picture apart.
#pragma once

#include <array>
#include <cstdint>

#include <QImage>

#include "surface/ink.h"

namespace surface {

// The darkest channel from which a trajectory pixel counts as light.
inline constexpr int kLightLevel = 200;

struct InkSurvey {
    // Pixels of each darkest-channel value 0..255.
    std::array<std::uint64_t, 256> darkest{};

    // Pixels the rule reads as ink, and those of them that are light.
    std::uint64_t inkPixels(InkRule rule) const;
    std::uint64_t lightInkPixels(InkRule rule) const;
    // lightInkPixels / inkPixels, 0 for a picture without ink.
    double lightShare(InkRule rule) const;
    InkSurvey& operator+=(const InkSurvey& other);
};

// The survey of every pixel of a picture (any format Qt converts to 32-bit RGB).
InkSurvey surveyInk(const QImage& picture);

// An ink level that parts the picture's non-white pixels into dark ink and light noise:
// Otsu's threshold on the histogram of their darkest channels (the split that makes the two
// classes' means lie farthest apart, weighted by their sizes). Where several levels split
// alike, as across an empty stretch of the histogram between the ink and a grid's grey, the
// middle of them is taken, so that the level keeps its distance from both. Ink is then a
// darkest channel below the level. The default level (255) when there are no two classes.
int suggestedInkLevel(const InkSurvey& survey);

}  // namespace surface
