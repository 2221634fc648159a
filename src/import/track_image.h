// SPDX-License-Identifier: MIT
// Lane images from a folder of Orvex track files.
#pragma once

#include <filesystem>

#include "app/form_fwd.h"

namespace import {

// importTrackFiles: draws every vehicle of the folder `baseFolder`/"track files N" (N =
// trackSet) into seven lane images, blue in its own lane and red in the other lane's image
// when it changes lane, with dots at the changes. parameters.txt of that folder gives the
// offset, road length and time window. The folder becomes the current folder; the log, the
// status line and NotLoadedYet stay as they were. Problems are told through the Ui naming
// the file and line; what was drawn stays.
void importTrackFiles(app::Form& form, const std::filesystem::path& baseFolder, int trackSet);

// The track folder of a base folder: "track files N" inside it.
std::filesystem::path trackFolder(const std::filesystem::path& baseFolder, int trackSet);

}  // namespace import
