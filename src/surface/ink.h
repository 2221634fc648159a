// SPDX-License-Identifier: MIT
// The ink rule: which pixels of a lane image are trajectory and which are empty road. Every
// reader of trajectories (the crossing counter, the walks, the tracer, the exports, colouring
// and cleaning) asks this one rule.
//
// A pixel is ink when its darkest channel, min(R, G, B), is below the rule's level N. The
// level 255 is the program's own rule, every pixel that is not white; a lower level reads the
// faint pixels that anti-aliasing, lossy compression or a light grid leave near the lines as
// road. Outside the picture every rule reads ink, so a walk that leaves the picture stops there.
#pragma once

#include <algorithm>

#include <QRgb>

namespace surface {

// The darkest of a pixel's three channels, 0..255.
inline constexpr int darkestChannel(QRgb p) {
    return std::min({static_cast<int>((p >> 16) & 0xffu), static_cast<int>((p >> 8) & 0xffu),
                     static_cast<int>(p & 0xffu)});
}
// The brightest of a pixel's three channels, 0..255.
inline constexpr int brightestChannel(QRgb p) {
    return std::max({static_cast<int>((p >> 16) & 0xffu), static_cast<int>((p >> 8) & 0xffu),
                     static_cast<int>(p & 0xffu)});
}

class InkRule {
public:
    static constexpr int kNotWhite = 255;  // the level of the default rule

    // The default rule: every pixel that is not white is ink.
    constexpr InkRule() = default;
    // Ink is a darkest channel below `level`, 1..255 (clamped); 255 is the default rule.
    static constexpr InkRule darkestBelow(int level) {
        InkRule r;
        r.m_level = std::clamp(level, 1, kNotWhite);
        return r;
    }

    constexpr int level() const { return m_level; }
    constexpr bool isDefault() const { return m_level == kNotWhite; }
    constexpr bool isInk(QRgb p) const {
        // Under the default rule a channel below 255 is one bit pattern test, not three.
        return m_level == kNotWhite ? (p & 0xffffffu) != 0xffffffu : darkestChannel(p) < m_level;
    }
    // A black pixel, as colouring by speed reads black: under the default rule exactly black;
    // under a threshold every channel below the level, which takes in the dark greys of a
    // compressed line but no colour with a bright channel (the speed colours, marks).
    constexpr bool isBlack(QRgb p) const {
        return isDefault() ? (p & 0xffffffu) == 0 : brightestChannel(p) < m_level;
    }

    friend constexpr bool operator==(InkRule, InkRule) = default;

private:
    int m_level = kNotWhite;
};

}  // namespace surface
