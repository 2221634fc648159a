// SPDX-License-Identifier: MIT
// The menu entries' check marks and visibility, and the line-mode options they set. The table
// of entries itself (names, captions, the Mode entries) is app/menus.h; choosing a mode
// (app/modes.h) is the one writer of the Mode check marks, which keeps exactly one checked.
#pragma once

#include <array>

#include "app/menus.h"
#include "model/controls.h"

namespace model {

using app::MenuId;

struct Menus {
    std::array<MenuEntry, app::kMenuCount> menus;
    MenuEntry& menu(MenuId id) { return menus[static_cast<int>(id)]; }
    const MenuEntry& menu(MenuId id) const { return menus[static_cast<int>(id)]; }

    // ---- Settings given at start-up or by INI.
    bool plotSpeedsInLine = false;
    bool plotEtaInLine = false;

    // The checked Mode entry.
    MenuId PointerMode() const {
        for (MenuId id : app::kModeEntries)
            if (menu(id).checked) return id;
        return MenuId::mnuFollowPlatoon;  // never reached: one mode is always checked
    }
    bool isMode(MenuId entry) const { return menu(entry).checked; }
};

}  // namespace model
