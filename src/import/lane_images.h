// SPDX-License-Identifier: MIT
// The seven lane images both importers draw into, and what they draw besides lines.
#pragma once

#include <string>

#include "app/form_fwd.h"

namespace import {

inline constexpr int kImportedLanes = 7;
// The widest lane image an import makes, pixels: a longer window would cost gigabytes over
// the eight slots and their layers.
inline constexpr double kMaxImportWidthPx = 20000;
// The most pixels an imported lane image may have (and rows it may be high): 12000 x 2000, so
// the eight slots with their layers stay within about two gigabytes.
inline constexpr double kMaxImportPixels = 24e6;
inline constexpr double kMaxImportHeightPx = 8000;

// Why lane images of widthWu x heightWu window units are too large to make, naming the limit;
// empty when they can be made.
std::string tooLargeForImport(double widthWu, double heightWu);

// "2 s a column and 3 m a row": what a pixel of an imported image spans.
std::string pixelSpanText(double secondsPerColumn, double metresPerRow);

// Whether a lane image's frame of widthWu window units holds at least one pixel column inside
// its border, as the picture surface sizes its client area. A window too short for one gives
// images that cannot be measured (their time scale is 0) or saved.
bool holdsAPixelColumn(double widthWu);

// Lane image 0 gets a frame of widthWu x heightWu window units; slots 1..7 (and their q-k
// diagrams) are made if missing and get lane image 0's frame and place, hidden. Every one is
// blank and white, drawn in window units, with solid circle fill, painting (not inverting)
// its figures into the kept drawing.
void prepareLaneImages(app::Form& form, double widthWu, double heightWu);

// The lane-change marks at (x, y), window units: a filled blue dot of radius 20 in the new
// lane's image and a filled magenta one in the previous lane's. A slot that does not exist
// (-1) gets none.
void laneChangeDots(app::Form& form, int newSlot, int previousSlot, double x, double y);

// Lane images 0..6: the drawing becomes the base picture.
void bakeLaneImages(app::Form& form);

}  // namespace import
