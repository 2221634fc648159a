// SPDX-License-Identifier: MIT
#include "import/lane_images.h"

#include <cmath>

#include "app/form.h"
#include "basic/numtext.h"
#include "import/colour_map.h"

namespace import {

namespace {

// Sets up, marks and finishes the picture slots that an import draws into, and checks beforehand
// whether a requested size is usable. The size checks take plain window units and touch no form,
// so they can run before any picture is changed. prepareLaneImages then blanks the slots, the dots
// are painted while the scale is still window units, and bakeLaneImages comes last because it
// switches the scale to pixels.
constexpr double kDotRadiusWu = 20;

void makeBlank(surface::Surface& s, double widthWu, double heightWu) {
    s.setAutoRedraw(true);
    s.setDrawMode(surface::DrawMode::CopyPen);
    s.setScaleMode(surface::ScaleMode::WindowUnits);
    s.setFillStyle(surface::FillStyle::Solid);
    s.setBackColor(surface::kWhite);
    s.setFrameSize(widthWu, heightWu);
    s.clearPicture();
}

// A missing slot is passed over, so callers may hand in the lane number of a car that has no
// image. The colour is set both as the fill and for the circle itself.
void dot(app::Form& form, int slot, double x, double y, surface::Colour colour) {
    if (!form.hasSlot(slot)) return;
    surface::Surface& s = *form.pic[slot];
    s.setFillColor(colour);
    s.circle(x, y, kDotRadiusWu, colour);
}

}  // namespace

bool holdsAPixelColumn(double widthWu) {
    // Rounded to whole pixels before the border is taken off both sides, so the frame needs at
    // least 2 * kBorderPx + 1 pixels. By default nearbyint takes halves to the even number: 2.5
    // becomes 2.
    const double frame = std::nearbyint(widthWu / surface::kWindowUnitsPerPixel);
    return frame - 2 * surface::kBorderPx >= 1;
}

std::string tooLargeForImport(double widthWu, double heightWu) {
    const double w = widthWu / surface::kWindowUnitsPerPixel;
    const double h = heightWu / surface::kWindowUnitsPerPixel;
    if (w > kMaxImportWidthPx)
        return "its lane images would be " + basic::numberText(std::round(w)) +
               " pixels wide, more than " + basic::numberText(kMaxImportWidthPx);
    if (h > kMaxImportHeightPx)
        return "its lane images would be " + basic::numberText(std::round(h)) +
               " pixels high, more than " + basic::numberText(kMaxImportHeightPx);
    // Needed besides the two side limits: 20000 x 2000 keeps within both but has 40 million
    // pixels. A size exactly at a limit passes, as 12000 x 2000 does here.
    if (w * h > kMaxImportPixels)
        return "its lane images would have " + basic::numberText(std::round(w * h)) +
               " pixels, more than " + basic::numberText(kMaxImportPixels);
    return {};
}

std::string pixelSpanText(double secondsPerColumn, double metresPerRow) {
    // Three decimals are enough for a message: 2 / 3 is shown as 0.667.
    const auto fewDigits = [](double v) { return basic::numberText(std::round(v * 1000) / 1000); };
    return fewDigits(secondsPerColumn) + " s a column and " + fewDigits(metresPerRow) + " m a row";
}

void prepareLaneImages(app::Form& form, double widthWu, double heightWu) {
    surface::Surface& lane0 = *form.pic[0];
    makeBlank(lane0, widthWu, heightWu);
    // Slot 0 must exist already, while the others are made on demand. The loop includes slot 7,
    // one beyond the lanes that bakeLaneImages finishes.
    for (int i = 1; i <= kImportedLanes; ++i) {
        form.ensureSlot(i);
        surface::Surface& lane = *form.pic[i];
        // The size is read back from lane image 0 after it was set, so all frames agree with what
        // that surface really took.
        makeBlank(lane, lane0.width(), lane0.height());
        lane.setLeft(lane0.left());
        lane.setTop(lane0.top());
        lane.setVisible(false);
    }
}

void laneChangeDots(app::Form& form, int newSlot, int previousSlot, double x, double y) {
    dot(form, newSlot, x, y, kBlue);
    // Drawn second, so if both slots are the same the magenta dot covers the blue one.
    dot(form, previousSlot, x, y, kMagenta);
}

void bakeLaneImages(app::Form& form) {
    // Drawn in window units; measured, like every opened image, in pixels: the gestures and
    // the measurements take their corners as pixels, so a picture left in window units would
    // give flows and densities 15 times too small.
    for (int i = 0; i < kImportedLanes; ++i) {
        // There is no slot check here: prepareLaneImages must have made the slots before.
        form.pic[i]->bake();
        form.pic[i]->setScaleMode(surface::ScaleMode::Pixels);
    }
}

}  // namespace import
