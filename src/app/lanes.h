// SPDX-License-Identifier: MIT
// Where the user is: the window's title, stepping through the lanes of the set, and the sets
// opened last (kept in the user's settings, newest first).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/form_fwd.h"

namespace app {

inline constexpr char kRecentSetsKey[] = "recentSets";
inline constexpr int kRecentSets = 8;

// "Kymolane — Open_all.txt — lane 2 of 3"; the zoom view is "zoom view of lane 2"; before
// a set is open only "Kymolane".
std::string windowTitle(const Form& form);
// Shows lane image `lane` (0-based) through the image number box, as typing it would.
void showLane(Form& form, int lane);
// The previous (-1) or next (+1) lane of the set; from the zoom view, the lane it shows.
void stepLane(Form& form, int delta);

// The sets opened last, newest first, as kept in the settings.
std::vector<std::filesystem::path> recentSets(const Form& form);
// Puts an opened set at the head of the list.
void rememberRecentSet(Form& form, const std::filesystem::path& file);
// Opens the n-th recent set (0 newest), as File/Open with that file chosen.
void openRecentSet(Form& form, int n);

}  // namespace app
