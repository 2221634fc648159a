// SPDX-License-Identifier: MIT
// Per-user settings that have no fixed value: the backup folder of File/Save, the NGSIM folder
// and the track base folder. Scripted sessions and tests start from empty ones, so a replayed
// session never depends on the user's machine; the desktop program hands in the user's own
// (app/settings.h).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace model {

inline constexpr char kBackupFolderKey[] = "backupFolder";
inline constexpr char kNgsimFolderKey[] = "ngsimFolder";
inline constexpr char kTrackBaseFolderKey[] = "trackBaseFolder";

class Settings {
public:
    virtual ~Settings() = default;
    // The value, empty when unset.
    virtual std::string value(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, const std::string& value) = 0;
};

class MemorySettings : public Settings {
public:
    std::string value(std::string_view key) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? std::string() : it->second;
    }
    void setValue(std::string_view key, const std::string& value) override {
        m_values[std::string(key)] = value;
    }

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace model
