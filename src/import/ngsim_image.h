// SPDX-License-Identifier: MIT
// Lane images from an NGSIM vehicle-trajectory file.
#pragma once

#include <filesystem>

#include "app/form_fwd.h"

namespace import {

// NGSIMpic: draws the trajectories of the time window Text1(1)..Text1(2) (minutes after the
// file's first record) into seven lane images of 30 pixels a minute and 1/3 pixel a metre,
// one segment per fifth record, coloured by speed, trucks red, dots at lane changes. The
// file's folder becomes the current folder and the log restarts there. Problems (a file
// that cannot be read, lines that are not records, a file ending before the window) are told
// through the Ui naming the file and line; what was drawn stays.
void NGSIMpic(app::Form& form, const std::filesystem::path& file);

}  // namespace import
