// SPDX-License-Identifier: MIT
#include "gestures/out_folder.h"

#include "app/form.h"
#include "basic/messages.h"

#include <string>
#include <system_error>

namespace gestures {

std::optional<std::filesystem::path> makeOutFolder(app::Form& form) {
    // Joining with / puts the platform's separator between the current folder and out.
    const std::filesystem::path folder = form.currentDir / "out";
    std::error_code ec;
    // Only the out folder itself is made: a current folder that has gone is not made again.
    std::filesystem::create_directory(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        form.ui.status("The folder " + folder.string() + " cannot be created (" +
                       (ec ? ec.message() : std::string("a file has its name")) +
                       "): its files are not written.");
        return std::nullopt;
    }
    return folder;
}

bool savePanel(app::Form& form, int index, const std::filesystem::path& file) {
    if (index < 0 || index >= static_cast<int>(form.picLg.size())) return false;
    surface::Surface& panel = *form.picLg[index];
    panel.bake();
    panel.setAutoRedraw(false);
    const std::string error = basic::errorText(panel.save(file));
    panel.setAutoRedraw(true);
    if (!error.empty()) form.ui.status("The graph panel is not saved: " + error);
    return error.empty();
}

}  // namespace gestures
