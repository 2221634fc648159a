// SPDX-License-Identifier: MIT
// Per-user settings that have no fixed value (model/settings.h): the desktop program keeps
// them with QSettings.
#pragma once

#include <string>
#include <string_view>

#include "model/settings.h"

namespace app {

using model::kBackupFolderKey;
using model::kNgsimFolderKey;
using model::kTrackBaseFolderKey;
using model::MemorySettings;
using model::Settings;

// Settings kept for the user by QSettings (organisation "Kymolane", application "kymolane").
class UserSettings : public Settings {
public:
    std::string value(std::string_view key) const override;
    void setValue(std::string_view key, const std::string& value) override;
};

}  // namespace app
