// SPDX-License-Identifier: MIT
// The one table of menu entries: name, caption with its access key, shortcut, parent menu and
// start check mark. The window builds its menus from it; the script runner resolves `menu NAME`
// through it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace app {

enum class MenuId {
    // Menu bar titles.
    mnuFile,
    mnuMode,
    mnuEdit,
    mnuOptions,
    mnuCreateBMP,
    mnuContext,
    // File
    mnuOpen,
    mnuSave,
    mnuPrint,
    mnuExit,
    // Mode
    mnuEta,
    mnuHeadSpace,
    mnuLine,
    mnuSquare,
    mnuTrapezoid,
    mnuLoopDetector,
    mnuFollowPlatoon,
    mnuPlot_speeds_in_line_mode,
    mnuPlot_eta_in_line_mode,
    // Edit
    mnuCopy2Clipboard,
    mnuCopyqktoClipboard,
    mnuColorTrajectories,
    mnuClearqkiagams,
    // Options
    mnuqkSize,
    mnuPickColor,
    mnuConect_circles_qk,
    mnuCircleDiameter,
    mnuInkThreshold,
    mnuCrossingAtRunCentre,
    // CreateBMP
    mnuFromNGSIM,
    mnuFromOrvex,
    mnuCleanBMP,
    mnuImportResolution,
    // Context (hidden, shown as a pop-up)
    mnuZoom,
    mnuCopy,
    mnuToVector,
    mnuTrajToTxt,
    // The workbench: its menu titles, then their entries.
    mnuView,
    mnuHelp,
    mnuUndo,  // Edit, shown at the head of its menu
    mnuPrevLane,
    mnuNextLane,
    mnuMeasurementLog,
    mnuqkHome,
    mnuGuide,
    mnuAbout,
    // Options: the fundamental diagram and the cumulative counts.
    mnuFitFundamentalDiagram,
    mnuCumulativeCounts,
    // File, before Exit: recording the session as a script.
    mnuRecordSession,
    mnuStopRecording,
    mnuExtractTrajectories,  // CreateBMP
    mnuNewellShifts,         // View
};

inline constexpr int kMenuCount = static_cast<int>(MenuId::mnuNewellShifts) + 1;

struct MenuDef {
    MenuId id;
    std::string_view name;
    std::string_view caption;   // '&' marks the access key
    std::string_view shortcut;  // QKeySequence text, empty for none
    std::optional<MenuId> parent;
    bool checkable;
    bool checkedAtStart;
};

// Every entry, each menu title before its entries, the entries of a menu in their menu order.
const std::array<MenuDef, kMenuCount>& menuTable();
const MenuDef& menuDef(MenuId id);
std::optional<MenuId> menuByName(std::string_view name);
// What an entry does, for the window's status bar while it is highlighted; empty for none.
std::string_view menuTip(MenuId id);

// Pointer modes: the Mode entries and the numbers that identify them to checkMenuMode.
int modeNumber(MenuId id);  // -1 for entries that are not modes
inline constexpr std::array<MenuId, 7> kModeEntries = {
    MenuId::mnuEta,       MenuId::mnuHeadSpace,    MenuId::mnuLine,          MenuId::mnuSquare,
    MenuId::mnuTrapezoid, MenuId::mnuLoopDetector, MenuId::mnuFollowPlatoon,
};

}  // namespace app
