// SPDX-License-Identifier: MIT
// Opening an image set: File/Open, the list file, single bitmaps, loading the lane images
// into their slots, and the time and distance scales.
#pragma once

#include <filesystem>

#include "app/form_fwd.h"

namespace app {

// File/Open: asks for a list file or a bitmap, then opens it (cancelling changes nothing).
void mnuOpen_Click(Form& form);
// Opens a chosen list file or bitmap, as File/Open does after its dialog.
void openChosenFile(Form& form, const std::filesystem::path& chosen);
// Loads imageFiles(0..ML-1) into the slots, restarts the log, shows image 1, runs INI.
// False when a lane image could not be loaded (the slots before it have their new pictures).
bool loadImageSet(Form& form);
// What an opening leaves above its lane images, slots `first` onward: no picture and no
// drawing, and no zoom. The zoom view (slot ML) has no picture after an opening, and the
// slots above it hold lane images of a larger set opened before, which would otherwise still
// show (and measure) under their image numbers.
void clearSlotsFrom(Form& form, int first);
// The change handler of the length box Text4: recomputes segLength, tf and xf from lane
// image 0's frame. A length or duration that is not a number, or is 0, keeps the previous
// scales and says why.
void Text4_Change(Form& form);

}  // namespace app
