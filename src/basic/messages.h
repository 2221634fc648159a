// SPDX-License-Identifier: MIT
// The texts of the problems (basic/problem.h): the one place where they are formed, so a
// problem reads the same whichever command meets it and whichever front end shows it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "basic/expected.h"
#include "basic/problem.h"

namespace basic {

// The cause as a sentence without its full stop: "Image number 4 has no region slots".
std::string describe(const Problem& problem);

// The cause of a failed step, "" when it succeeded.
std::string errorText(const Status& status);

// A note for the user: the cause, what therefore did not happen, and the full stop.
// refusal(noRegionSlots(3), "it cannot be measured")
//   == "Image number 4 has no region slots: it cannot be measured."
std::string refusal(const Problem& problem, std::string_view consequence);

// How the notes name a file: 'lane1.bmp' (pictures, imports, lists) ...
std::string quotedName(const std::filesystem::path& file);
// ... and "Edie.txt" in "/data/run" (the files written through a PendingFile).
std::string placedName(const std::filesystem::path& file);

}  // namespace basic
