// SPDX-License-Identifier: MIT
// The out folder under the current folder, where the eta series and the spacing snapshots
// leave their files, and the saving of a graph panel as a picture there.
#pragma once

#include <filesystem>
#include <optional>

#include "app/form_fwd.h"

namespace gestures {

// The out folder of the current folder, created when missing; nullopt after telling the user
// why it cannot be created.
std::optional<std::filesystem::path> makeOutFolder(app::Form& form);

// Keeps the panel of picLg(index) as its background picture, so that a later clear leaves it,
// and saves that picture as a bitmap at `file`, replacing an existing one. A file that cannot
// be written is told to the user. True when the file was written.
bool savePanel(app::Form& form, int index, const std::filesystem::path& file);

}  // namespace gestures
