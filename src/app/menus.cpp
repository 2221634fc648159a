// SPDX-License-Identifier: MIT
#include "app/menus.h"

namespace app {

namespace {
using M = MenuId;
// Holds the fixed data of the menu entries and answers lookups on it. Rows are stored in MenuId
// order, so an id doubles as an index; a compile-time check guards this, and menuDef relies on it.
// Names are resolved by a linear search, while tips and mode numbers come from switches apart from
// the table. Everything is constant, so there is no order of calls to keep, and the references and
// views handed out stay valid for the whole run.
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
    {M::mnuInkThreshold, "mnuInkThreshold", "&Ink Threshold", "", M::mnuOptions, false, false},
    {M::mnuCrossingAtRunCentre, "mnuCrossingAtRunCentre", "Crossing at Run C&entre", "",
     M::mnuOptions, true, false},

    {M::mnuFromNGSIM, "mnuFromNGSIM", "&From NGSIM", "", M::mnuCreateBMP, false, false},
    {M::mnuFromOrvex, "mnuFromOrvex", "From &Orvex", "", M::mnuCreateBMP, false, false},
    {M::mnuCleanBMP, "mnuCleanBMP", "Clean &BMP", "", M::mnuCreateBMP, false, false},
    {M::mnuImportResolution, "mnuImportResolution", "Import &Resolution...", "", M::mnuCreateBMP,
     false, false},

    {M::mnuZoom, "mnuZoom", "&Zoom", "", M::mnuContext, false, false},
    {M::mnuCopy, "mnuCopy", "&Copy", "", M::mnuContext, false, false},
    {M::mnuToVector, "mnuToVector", "To&Vector", "", M::mnuContext, false, false},
    {M::mnuTrajToTxt, "mnuTrajToTxt", "&traj2txt", "", M::mnuContext, false, false},

    {M::mnuView, "mnuView", "&View", "", std::nullopt, false, false},
    {M::mnuHelp, "mnuHelp", "&Help", "", std::nullopt, false, false},
    {M::mnuUndo, "mnuUndo", "&Undo", "Ctrl+Z", M::mnuEdit, false, false},
    {M::mnuPrevLane, "mnuPrevLane", "&Previous lane", "PgUp", M::mnuView, false, false},
    {M::mnuNextLane, "mnuNextLane", "&Next lane", "PgDown", M::mnuView, false, false},
    {M::mnuMeasurementLog, "mnuMeasurementLog", "Measurement &log", "Ctrl+L", M::mnuView, false,
     false},
    {M::mnuqkHome, "mnuqkHome", "Put q-k diagram &back", "", M::mnuView, false, false},
    {M::mnuGuide, "mnuGuide", "User's &guide", "F1", M::mnuHelp, false, false},
    {M::mnuAbout, "mnuAbout", "&About Kymolane", "", M::mnuHelp, false, false},
    {M::mnuFitFundamentalDiagram, "mnuFitFundamentalDiagram", "&Fit Fundamental Diagram", "",
     M::mnuOptions, false, false},
    {M::mnuCumulativeCounts, "mnuCumulativeCounts", "Cumulative Co&unts...", "", M::mnuOptions,
     false, false},
    {M::mnuRecordSession, "mnuRecordSession", "&Record session...", "", M::mnuFile, false, false},
    {M::mnuStopRecording, "mnuStopRecording", "S&top recording", "", M::mnuFile, false, false},
    {M::mnuExtractTrajectories, "mnuExtractTrajectories", "E&xtract Trajectories", "",
     M::mnuCreateBMP, false, false},
    {M::mnuNewellShifts, "mnuNewellShifts", "Newell &shifts", "", M::mnuView, false, false},
}};

// Compares each row's id with its position. Swapping two rows fails at the first of them. A row
// missing at the end fails too: the array fills the gap with a zeroed MenuDef, whose id reads as
// mnuFile, value 0, at a position that is not 0.
constexpr bool tableInEnumOrder() {
    for (int i = 0; i < kMenuCount; ++i)
        if (static_cast<int>(kTable[i].id) != i) return false;
    return true;
}
// A new entry needs its enumerator and its row at the same position. Added after mnuNewellShifts,
// it also needs kMenuCount moved to the new last enumerator, or its row will not fit the array.
// This is why later additions such as mnuUndo stand near the end and name their menu through
// parent instead of standing among its first entries.
static_assert(tableInEnumOrder(), "the menu table must list the entries in MenuId order");
}  // namespace

// Returned by reference to the constant table, so callers can keep pointers to its rows. Within
// one menu the access keys differ, and a new caption has to keep that: mnuEta takes C, so
// mnuHeadSpace marks the k of "Click".
const std::array<MenuDef, kMenuCount>& menuTable() {
    return kTable;
}

// Indexes straight into the table with no range check, so id must be a real enumerator; a number
// cast to MenuId from outside 0 to kMenuCount - 1 would read past the array.
const MenuDef& menuDef(MenuId id) {
    return kTable[static_cast<int>(id)];
}

// The match is exact, including case and the mnu prefix: "mnuOpen" is found, "mnuopen" and "Open"
// are not. It compares the name field, not the caption, so captions can be reworded without
// breaking a lookup. An unknown or empty name gives nullopt.
std::optional<MenuId> menuByName(std::string_view name) {
    for (const auto& def : kTable)
        if (def.name == name) return def.id;
    return std::nullopt;
}

// The views point at string literals, which live as long as the program, so a caller may hold on
// to them. Tips are kept by id rather than in the table, and nothing checks that a new entry gets
// one: without a case it silently falls to the empty default.
std::string_view menuTip(MenuId id) {
    switch (id) {
        case MenuId::mnuRecordSession:
            return "Record session: write what you do from now on as a script that kymolane "
                   "--script replays.";
        case MenuId::mnuStopRecording:
            return "Stop recording: end the script of the session being recorded.";
        // This tip sends the user to Line mode because the measurement runs along the wave line,
        // whose speed is set there; the Line tip below states the other half of that dependency.
        case MenuId::mnuEta:
            return "Click (eta): click a trajectory before the queue; tau, d and eta are measured "
                   "along the wave line (Mode > Line sets its speed) and logged.";
        case MenuId::mnuHeadSpace:
            return "Click (h-s): click a trajectory where a vehicle changes lane; the headways and "
                   "spacings around it are logged and plotted.";
        case MenuId::mnuLine:
            return "Line: drag a line; its speed and the vehicles crossing it, their duration and "
                   "flow are shown. Its speed becomes the wave speed.";
        case MenuId::mnuSquare:
            return "Square: drag a rectangle; its v, k and q are shown, logged and plotted. "
                   "Right-click inside it to zoom or copy.";
        case MenuId::mnuTrapezoid:
            return "Trapezoid, two stages: 1) drag the first side; 2) move the pointer to place "
                   "the "
                   "opposite side and click: the parallelogram is measured.";
        case MenuId::mnuLoopDetector:
            return "Loop Detector: click at a place on the road; a row of counting intervals "
                   "(# of areas, dx, dt) is measured there.";
        case MenuId::mnuFollowPlatoon:
            return "Platoon: click a trajectory; areas of 'vehs in platoon' vehicles are built "
                   "along the wave line and measured as one series.";
        case MenuId::mnuUndo:
            return "Takes back the last change made to a lane image for good.";
        // Both directions share one text, so it has to stay true of either.
        case MenuId::mnuPrevLane:
        case MenuId::mnuNextLane:
            return "Shows the previous or next lane image of the set.";
        case MenuId::mnuMeasurementLog:
            return "Shows the records of Edie.txt as a table that follows new lines.";
        case MenuId::mnuqkHome:
            return "Puts dragged q-k diagrams back in their place (or double-click a diagram).";
        case MenuId::mnuFitFundamentalDiagram:
            return "Fits a triangular fundamental diagram to the shown lane's q-k points, draws it "
                   "over them and logs vf, w, kj, kc and qc with 95 % intervals.";
        case MenuId::mnuCumulativeCounts:
            return "Asks for one or two distances in metres and plots the cumulative counts N(t) "
                   "of the shown lane there; writes them to Counts_lane_N.csv.";
        case MenuId::mnuNewellShifts:
            return "Shows the distribution of Newell's shift (tau, d) over the shown lane's "
                   "leader-follower pairs, after Extract Trajectories.";
        case MenuId::mnuExtractTrajectories:
            return "Takes every trajectory of the shown lane out as a vector: draws them, writes "
                   "them and Newell's shift of each pair beside the set.";
        // Reached by the menu titles and by plain entries such as mnuOpen; the empty view means
        // there is no tip to show.
        default:
            return {};
    }
}

// These numbers are not positions in kModeEntries: mnuEta comes first there but is 6 here.
// chooseMode passes the number to checkMenuMode, which unchecks the modes whose number differs, so
// two modes sharing a number would leave both checked.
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
            // No mode has -1, so passing it on to checkMenuMode takes the check mark from all
            // seven modes.
            return -1;
    }
}

}  // namespace app
