// SPDX-License-Identifier: MIT
#include "app/menus.h"

namespace app {

namespace {
using M = MenuId;
constexpr std::array<MenuDef, kMenuCount> kTable = {{
    {M::mnuFile, "mnuFile", "&File", "", std::nullopt, false, false},
    {M::mnuMode, "mnuMode", "&Mode", "", std::nullopt, false, false},
    {M::mnuEdit, "mnuEdit", "&Edit", "", std::nullopt, false, false},
    {M::mnuOptions, "mnuOptions", "&Options", "", std::nullopt, false, false},
    {M::mnuCreateBMP, "mnuCreateBMP", "&CreateBMP", "", std::nullopt, false, false},
    {M::mnuContext, "mnuContext", "Context", "", std::nullopt, false, false},

    {M::mnuOpen, "mnuOpen", "&Open", "Ctrl+O", M::mnuFile, false, false},
    {M::mnuSave, "mnuSave", "&Save", "Ctrl+S", M::mnuFile, false, false},
    {M::mnuPrint, "mnuPrint", "&Print", "Ctrl+P", M::mnuFile, false, false},
    {M::mnuExit, "mnuExit", "&Exit", "Ctrl+F4", M::mnuFile, false, false},

    {M::mnuEta, "mnuEta", "&Click (eta)", "", M::mnuMode, true, false},
    {M::mnuHeadSpace, "mnuHeadSpace", "Clic&k (h-s)", "", M::mnuMode, true, false},
    {M::mnuLine, "mnuLine", "&Line", "", M::mnuMode, true, false},
    {M::mnuSquare, "mnuSquare", "&Square", "", M::mnuMode, true, false},
    {M::mnuTrapezoid, "mnuTrapezoid", "&Trapezoid", "", M::mnuMode, true, false},
    {M::mnuLoopDetector, "mnuLoopDetector", "Loop &Detector", "", M::mnuMode, true, false},
    {M::mnuFollowPlatoon, "mnuFollowPlatoon", "&Platoon", "", M::mnuMode, true, true},
    {M::mnuPlot_speeds_in_line_mode, "mnuPlot_speeds_in_line_mode", "Pl&ot speeds in line mode", "",
     M::mnuMode, true, false},
    {M::mnuPlot_eta_in_line_mode, "mnuPlot_eta_in_line_mode", "Plot &eta in line mode", "",
     M::mnuMode, true, false},

    {M::mnuCopy2Clipboard, "mnuCopy2Clipboard", "Copy &Traj to Clipboard", "", M::mnuEdit, false,
     false},
    {M::mnuCopyqktoClipboard, "mnuCopyqktoClipboard", "Copy &q-k to Clipboard", "", M::mnuEdit,
     false, false},
    {M::mnuColorTrajectories, "mnuColorTrajectories", "Color Tra&jectories", "", M::mnuEdit, false,
     false},
    {M::mnuClearqkiagams, "mnuClearqkiagams", "Clear q-k &diagams", "", M::mnuEdit, false, false},

    {M::mnuqkSize, "mnuqkSize", "q-k &Size", "", M::mnuOptions, false, false},
    {M::mnuPickColor, "mnuPickColor", "Pick &Color", "", M::mnuOptions, false, false},
    {M::mnuConect_circles_qk, "mnuConect_circles_qk", "C&onect_circles_qk", "", M::mnuOptions, true,
     true},
    {M::mnuCircleDiameter, "mnuCircleDiameter", "Circle &Diameter", "", M::mnuOptions, false,
     false},

    {M::mnuFromNGSIM, "mnuFromNGSIM", "&From NGSIM", "", M::mnuCreateBMP, false, false},
    {M::mnuFromOrvex, "mnuFromOrvex", "From &Orvex", "", M::mnuCreateBMP, false, false},
    {M::mnuCleanBMP, "mnuCleanBMP", "Clean &BMP", "", M::mnuCreateBMP, false, false},
    {M::mnuImportResolution, "mnuImportResolution", "Import &Resolution...", "", M::mnuCreateBMP,
     false, false},

    {M::mnuZoom, "mnuZoom", "&Zoom", "", M::mnuContext, false, false},
    {M::mnuCopy, "mnuCopy", "&Copy", "", M::mnuContext, false, false},
    {M::mnuToVector, "mnuToVector", "To&Vector", "", M::mnuContext, false, false},
    {M::mnuTrajToTxt, "mnuTrajToTxt", "&traj2txt", "", M::mnuContext, false, false},
}};

constexpr bool tableInEnumOrder() {
    for (int i = 0; i < kMenuCount; ++i)
        if (static_cast<int>(kTable[i].id) != i) return false;
    return true;
}
static_assert(tableInEnumOrder(), "the menu table must list the entries in MenuId order");
}  // namespace

const std::array<MenuDef, kMenuCount>& menuTable() {
    return kTable;
}

const MenuDef& menuDef(MenuId id) {
    return kTable[static_cast<int>(id)];
}

std::optional<MenuId> menuByName(std::string_view name) {
    for (const auto& def : kTable)
        if (def.name == name) return def.id;
    return std::nullopt;
}

int modeNumber(MenuId id) {
    switch (id) {
        case MenuId::mnuEta:
            return 6;
        case MenuId::mnuHeadSpace:
            return 0;
        case MenuId::mnuLine:
            return 1;
        case MenuId::mnuSquare:
            return 2;
        case MenuId::mnuTrapezoid:
            return 3;
        case MenuId::mnuLoopDetector:
            return 4;
        case MenuId::mnuFollowPlatoon:
            return 5;
        default:
            return -1;
    }
}

}  // namespace app
