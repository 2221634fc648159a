// SPDX-License-Identifier: MIT
// The lane images of the open set and their q-k diagrams: the picture surfaces by slot, the
// image set's files and the folder relative names are taken from. Slot 0 of each exists from
// the start and slots are only ever added (ensureSlot), so pic and picLg always have the same,
// non-zero size; slot ML of pic is the zoom view.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/diagrams.h"
#include "model/ink_state.h"
#include "model/regions.h"
#include "surface/surface.h"

namespace model {

inline constexpr int kMaxLaneImages = 20;  // the zoom view needs region slot ML
inline constexpr int kImageFileNames = 23;

class LaneImages {
public:
    LaneImages();
    LaneImages(const LaneImages&) = delete;
    LaneImages& operator=(const LaneImages&) = delete;

    // ---- Picture surfaces. Element 0 of each array exists from the start; the others are
    // created on first need and never destroyed. Slot ML of `pic` is the zoom view.
    std::vector<std::unique_ptr<surface::Surface>> pic;
    Diagrams picLg;  // frames drawn at start-up wait until a diagram is reached
    surface::Surface picTemp;
    // Makes sure pic(i) and picLg(i) exist; new ones are hidden, placed and sized like slot 0.
    void ensureSlot(int i);
    bool hasSlot(int i) const { return i >= 0 && i < static_cast<int>(pic.size()); }
    // Hands out the next stacking number (ZOrder 0 brings a frame to the front).
    long nextZOrder() { return ++m_zCounter; }

    // ---- Image set (its scales are the measure::Scales beside this part).
    int ML = 0;
    std::int16_t ActivePic = 0;
    bool NotLoadedYet = true;
    std::array<std::string, kImageFileNames> imageFiles;
    // The current folder: relative file names are taken from here.
    std::filesystem::path currentDir;
    std::filesystem::path resolve(const std::string& name) const;

    // ---- Working sizes, window units, one pair for the two commands that use it: the frame of
    // the lane images the last NGSIM import made, or the room the last zoom had (the window's
    // width, and its height below the zoom view's top edge less 450), whichever ran last.
    double MaxW = 0;
    double MaxH = 0;

    // ---- How the lane images are read (app/ink.h); every new slot takes its rule.
    InkState ink;

    // Whether slot i is a lane image with a region: it exists and has corner slots.
    bool hasRegionSlot(int i) const { return i >= 0 && i < kRegionSlots && hasSlot(i); }
    // The lane image or q-k diagram of slot i; nullptr when there is none.
    surface::Surface* lane(int i) { return hasSlot(i) ? pic[i].get() : nullptr; }
    surface::Surface* diagram(int i) { return hasSlot(i) ? picLg[i].get() : nullptr; }

private:
    long m_zCounter = 0;
};

}  // namespace model
