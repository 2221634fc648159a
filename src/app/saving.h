// SPDX-License-Identifier: MIT
// Making marks permanent and saving lane images: permChanges, "Save Changes", "Clear all" and
// File/Save.
#pragma once

#include "app/form_fwd.h"

namespace app {

// What a lane image's drawing is when it becomes part of the picture: marks of measurements
// (shown and saved, but never read as trajectories) or trajectories drawn anew (a cleaned
// image), which later measurements read.
enum class Baked { Marks, Trajectories };
// The drawing layers of the active lane image and its q-k diagram become their pictures.
void permChanges(Form& form, Baked what = Baked::Marks);
// "Save Changes": permChanges, raise the counters, write "<n> Lane_save.bmp".
void Command1_Click(Form& form);
// "Clear all": the active q-k diagram keeps its drawing from now on; unkept points vanish.
void Command2_Click(Form& form);
// File/Save: every lane image's picture under the status-line name, here and in the backup
// folder.
void mnuSave_Click(Form& form);

}  // namespace app
