// SPDX-License-Identifier: MIT
#include "events/events.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/form.h"
#include "app/image_set.h"
#include "app/image_view.h"
#include "app/ink.h"
#include "app/lanes.h"
#include "app/modes.h"
#include "app/navigation.h"
#include "app/saving.h"
#include "app/session_recording.h"
#include "app/startup.h"
#include "app/steppers.h"
#include "app/undo.h"
#include "app/zoom.h"
#include "basic/numtext.h"
#include "export/exports.h"
#include "gestures/extract_paths.h"
#include "gestures/fundamental_diagram.h"
#include "gestures/gestures.h"
#include "gestures/n_curves.h"
#include "gestures/wave_command.h"
#include "import/importers.h"
#include "qk/qk_diagram.h"
#include "qk/qk_options.h"

namespace app {

namespace {

// A pointer event as a script line, in the picture's own coordinates.
std::string pointerLine(const char* what, PicRef ref, MouseButton button, double x, double y) {
    // The order of the fields is the event, the picture, x, y and the button, separated by single
    // spaces.
    return std::string(what) + " " + pictureName(ref) + " " + basic::shortestText(x) + " " +
           basic::shortestText(y) + " " + buttonName(button);
}

}  // namespace

// Only these two boxes get a handler here; both pass the change on to the diagrams' code. The enum
// value is the index into the table.
void installChangeHandlers(Form& form) {
    form.textChange[static_cast<int>(TextId::txtKj)] = [](Form& f, TextId) { qk::txtKj_Change(f); };
    form.textChange[static_cast<int>(TextId::txtQmax)] = [](Form& f, TextId) {
        qk::txtQmax_Change(f);
    };
}

// Brings the form to its first usable state, in a fixed order: handlers, first startup step, image
// set, recording and ini step, diagrams, scrolling. The diagrams and scroll bars are set up only
// once the step that opens a set has run.
void formLoad(Form& form, const std::optional<std::filesystem::path>& path) {
    const CommandScope command(form.notes);
    installChangeHandlers(form);
    startupBeginning(form);
    if (path) {
        openChosenFile(form, *path);
    } else {
        // Without a path the open command is called directly, not through menuClick, so no menu
        // line is made for it here.
        mnuOpen_Click(form);
    }
    startupRecordAndIni(form);
    qk::live_grafs(form, qk::FrameDrawing::WhenReached);
    put_Scroll(form);
    form.XY2ok = false;
    Check1_Click(form);
}

void formUnload(Form& form) {
    Form_Unload(form);
}

// The one entry for all menu commands, also used by mouseUp for an entry chosen on a pop-up. The
// scope object is declared before the recording object and so is destroyed after it, on the early
// return as well as at the end.
void menuClick(Form& form, MenuId id) {
    const CommandScope command(form.notes);
    const RecordedCommand recorded(form, "menu " + std::string(menuDef(id).name));
    beginEvent(form);
    // Entries with a mode number of 0 or more only switch the mode and never reach the switch
    // below; a negative number marks an ordinary command.
    if (modeNumber(id) >= 0) {
        chooseMode(form, id);
        return;
    }
    switch (id) {
        case MenuId::mnuOpen:
            mnuOpen_Click(form);
            break;
        case MenuId::mnuSave:
            mnuSave_Click(form);
            break;
        case MenuId::mnuExit:
            mnuExit_Click(form);
            break;
        case MenuId::mnuFromNGSIM:
            import::mnuFromNGSIM_Click(form);
            break;
        case MenuId::mnuFromOrvex:
            import::mnuFromOrvex_Click(form);
            break;
        // Both entries share one handler, which tells them apart by the id.
        case MenuId::mnuPlot_speeds_in_line_mode:
        case MenuId::mnuPlot_eta_in_line_mode:
            chooseLineOption(form, id);
            break;
        case MenuId::mnuZoom:
            mnuZoom_Click(form);
            break;
        case MenuId::mnuCopy:
            mnuCopy_Click(form);
            break;
        case MenuId::mnuToVector:
            exporting::mnuToVector_Click(form);
            break;
        case MenuId::mnuTrajToTxt:
            exporting::mnuTrajToTxt_Click(form);
            break;
        case MenuId::mnuColorTrajectories:
            exporting::mnuColorTrajectories_Click(form);
            break;
        case MenuId::mnuCleanBMP:
            exporting::mnuCleanBMP_Click(form);
            break;
        case MenuId::mnuExtractTrajectories:
            gestures::mnuExtractTrajectories_Click(form);
            break;
        case MenuId::mnuImportResolution:
            import::mnuImportResolution_Click(form);
            break;
        case MenuId::mnuqkSize:
            qk::mnuqkSize_Click(form);
            break;
        case MenuId::mnuPickColor:
            qk::mnuPickColor_Click(form);
            break;
        case MenuId::mnuCircleDiameter:
            qk::mnuCircleDiameter_Click(form);
            break;
        case MenuId::mnuInkThreshold:
            mnuInkThreshold_Click(form);
            break;
        case MenuId::mnuCrossingAtRunCentre:
            mnuCrossingAtRunCentre_Click(form);
            break;
        case MenuId::mnuCopy2Clipboard:
            qk::mnuCopy2Clipboard_Click(form);
            break;
        case MenuId::mnuCopyqktoClipboard:
            qk::mnuCopyqktoClipboard_Click(form);
            break;
        case MenuId::mnuClearqkiagams:
            qk::mnuClearqkiagams_Click(form);
            break;
        case MenuId::mnuUndo:
            mnuUndo_Click(form);
            break;
        case MenuId::mnuRecordSession:
            mnuRecordSession_Click(form);
            break;
        case MenuId::mnuStopRecording:
            mnuStopRecording_Click(form);
            break;
        // The lane step is relative: -1 for the previous lane and +1 for the next.
        case MenuId::mnuPrevLane:
            stepLane(form, -1);
            break;
        case MenuId::mnuNextLane:
            stepLane(form, +1);
            break;
        case MenuId::mnuqkHome:
            putDiagramsBack(form);
            break;
        case MenuId::mnuMeasurementLog:
            form.ui.showWindow(UiWindow::MeasurementLog);
            break;
        case MenuId::mnuNewellShifts:
            form.ui.showWindow(UiWindow::NewellShifts);
            break;
        case MenuId::mnuGuide:
            form.ui.showWindow(UiWindow::Guide);
            break;
        case MenuId::mnuAbout:
            form.ui.showWindow(UiWindow::About);
            break;
        // The handler returns a result that the menu has no use for, hence the cast to void.
        case MenuId::mnuFitFundamentalDiagram:
            (void)gestures::mnuFitFundamentalDiagram_Click(form);
            break;
        case MenuId::mnuCumulativeCounts:
            gestures::mnuCumulativeCounts_Click(form);
            break;
        case MenuId::mnuEstimateWave:
            gestures::mnuEstimateWave_Click(form);
            break;
        // The check mark on the entry is the only state changed here; no copy is kept in the form,
        // unlike the next case.
        case MenuId::mnuqkErrorBars: {
            MenuEntry& entry = form.menu(id);
            entry.checked = !entry.checked;
            break;
        }
        // The choice is held twice, as the entry's check mark and as connectQK. They are set
        // together here, and a change made to one alone would let the menu and the flag disagree.
        case MenuId::mnuConect_circles_qk: {
            MenuEntry& entry = form.menu(id);
            entry.checked = !entry.checked;
            form.connectQK = entry.checked;
            break;
        }
        default:
            break;  // menu titles and entries without an action (File/Print)
    }
}

// The text goes through scriptToken before it joins the script line, while changeText receives it
// as typed. There is no comparison with the present text, so entering the same text again takes
// the same path.
void setText(Form& form, TextId id, const std::string& text) {
    const CommandScope command(form.notes);
    const RecordedCommand recorded(form,
                                   "type " + std::string(textName(id)) + " " + scriptToken(text));
    beginEvent(form);
    changeText(form, id, text);
}

void setCheck(Form& form, CheckId id, bool checked) {
    const CommandScope command(form.notes);
    const RecordedCommand recorded(form, std::string(checked ? "check " : "uncheck ") +
                                             (id == CheckId::Check1 ? "Check1" : "Check3"));
    beginEvent(form);
    CheckBox& box = form.check(id);
    // Setting a box to the state it already has does nothing further, although the recording
    // object and beginEvent have already run by then.
    if (box.checked == checked) return;
    box.checked = checked;
    // Called after the new state is stored, since the handler is given only the form. Check3 has
    // no handler here; its stored state is all that changes.
    if (id == CheckId::Check1) Check1_Click(form);
}

// There are two cases only: an id other than Command1 is both recorded and run as Command2.
void buttonClick(Form& form, ButtonId id) {
    const CommandScope command(form.notes);
    const RecordedCommand recorded(
        form, std::string("click ") + (id == ButtonId::Command1 ? "Command1" : "Command2"));
    beginEvent(form);
    if (id == ButtonId::Command1) {
        Command1_Click(form);
    } else {
        Command2_Click(form);
    }
}

void stepperTo(Form& form, int i, int position) {
    const CommandScope command(form.notes);
    // An index outside the steppers is ignored before it can be used on the array.
    if (i < 0 || i >= kStepperCount) return;
    Stepper& s = form.VScroll1[i];
    // Clamping comes before the comparison, so a push past the end is no change: at value 10 with
    // max 10, a request for 12 becomes 10 and returns with nothing recorded and no handler called.
    position = std::clamp(position, s.min, s.max);
    if (position == s.value) return;
    // A script moves a stepper one position a line; up is toward the smaller position.
    std::string steps;
    // The loop compares with the old value, so the text must be built before s.value is assigned.
    // Stepper 2 going from 5 to 3 gives "step 2 up" twice, on two lines; the line break goes
    // before each step but the first.
    for (int k = 0; k < std::abs(position - s.value); ++k)
        steps +=
            (k ? "\nstep " : "step ") + std::to_string(i) + (position < s.value ? " up" : " down");
    const RecordedCommand recorded(form, steps);
    // The new value is stored first because the handler receives only the stepper's index, not the
    // position.
    s.value = position;
    VScroll1_Change(form, i);
}

// Like stepperTo, it clamps, leaves if nothing changes, records, stores and then calls the
// handler. The difference is the script line, which holds the absolute position after clamping
// rather than a number of steps.
void scrollTo(Form& form, ScrollId id, int position) {
    const CommandScope command(form.notes);
    ScrollBar& bar = form.scrollBar(id);
    position = std::clamp(position, bar.min, bar.max);
    if (position == bar.value) return;
    const RecordedCommand recorded(
        form, std::string("scroll ") + (id == ScrollId::HScroll3 ? "HScroll3 " : "VScroll4 ") +
                  std::to_string(position));
    bar.value = position;
    // The horizontal bar needs a second call after its change handler; the vertical bar has only
    // the handler.
    if (id == ScrollId::HScroll3) {
        HScroll3_Change(form);
        followHScroll3(form);
    } else {
        VScroll4_Change(form);
    }
}

// ref.qk decides the receiver: true means a diagram, false a lane image, with ref.index counted
// within that kind. The shift state is passed on for lane images only.
void mouseDown(Form& form, PicRef ref, MouseButton button, int shift, double x, double y) {
    const CommandScope command(form.notes);
    const RecordedCommand recorded(form, pointerLine("press", ref, button, x, y));
    beginEvent(form);
    if (ref.qk) {
        qk::picLg_MouseDown(form, ref.index, button, x, y);
    } else {
        gestures::pic_MouseDown(form, ref.index, button, shift, x, y);
    }
}

// Moves are handed straight to the recording, if there is one, instead of going through a
// RecordedCommand, and no CommandScope is opened. The filter below affects only what is recorded;
// each move still reaches the picture's handler.
void mouseMove(Form& form, PicRef ref, MouseButton button, int shift, double x, double y) {
    // A move counts only within a gesture: a drag, or the far side of a trapezoid.
    if (form.recording && (button != MouseButton::None || form.gestureOn))
        form.recording->move(pointerLine("move", ref, button, x, y));
    beginEvent(form);
    if (ref.qk) {
        qk::picLg_MouseMove(form, ref.index, button, x, y);
    } else {
        gestures::pic_MouseMove(form, ref.index, button, shift, x, y);
    }
}

// A release may end by opening a pop-up and returning the entry chosen on it. That entry is then
// run as a menu command of its own, with its own script line, inside the command scope opened
// here.
void mouseUp(Form& form, PicRef ref, MouseButton button, int shift, double x, double y) {
    const CommandScope command(form.notes);
    // Held in an optional so that it can be ended before the function returns; a plain local would
    // last until after menuClick.
    std::optional<RecordedCommand> recorded(std::in_place, form,
                                            pointerLine("release", ref, button, x, y));
    beginEvent(form);
    // Both handlers return an optional menu entry, which is empty when nothing was chosen.
    auto chosen = ref.qk ? qk::picLg_MouseUp(form, ref.index, button, x, y)
                         : gestures::pic_MouseUp(form, ref.index, button, shift, x, y);
    // The release is recorded before the entry chosen on the pop-up it opened.
    recorded.reset();
    if (chosen) menuClick(form, *chosen);
}

void dblClick(Form& form, PicRef ref) {
    const CommandScope command(form.notes);
    const RecordedCommand recorded(form, "dblclick " + pictureName(ref));
    beginEvent(form);
    // A double click on a diagram is recorded here but has no further effect; only lane images
    // have a handler on this path.
    if (!ref.qk) pic_DblClick(form, ref.index);
}

// The drag adds the pointer's offset from where it took hold to the frame's place, which is
// counted in window units: so the window reports the pointer in window units, and takes hold
// afresh at each press (the offset of an earlier drag would make the diagram jump).
void diagramMouseDown(Form& form, int index, MouseButton button, double xPx, double yPx) {
    beginEvent(form);
    // Only the left button clears the hold offset; a press of another button leaves it as it was.
    if (button == MouseButton::Left) form.qkDragX = form.qkDragY = 0;
    // The pixel position is multiplied into window units here and in diagramMouseMove. Both must
    // use the same factor, or the offset and the frame's place would be in different units.
    qk::picLg_MouseDown(form, index, button, xPx * surface::kWindowUnitsPerPixel,
                        yPx * surface::kWindowUnitsPerPixel);
}

void diagramMouseMove(Form& form, int index, MouseButton button, double xPx, double yPx) {
    beginEvent(form);
    qk::picLg_MouseMove(form, index, button, xPx * surface::kWindowUnitsPerPixel,
                        yPx * surface::kWindowUnitsPerPixel);
    // Comes after the move has been handled, so that it works on the frame's new place.
    keepDiagramInRoom(form, index);
}

// The index is not used: putDiagramsBack gets the whole form, whichever diagram was clicked.
void diagramDblClick(Form& form, int) {
    const CommandScope command(form.notes);
    beginEvent(form);
    // A double click begins with a press, which can leave a drag on. The flag is cleared before
    // the diagrams are put back, so that the drag does not outlast the reset.
    form.qkDragOn = false;
    putDiagramsBack(form);
}

void imageAreaResized(Form& form, int widthPx, int heightPx) {
    resizeImageArea(form, widthPx, heightPx);
}

void scrollImageTo(Form& form, int col, int row) {
    beginEvent(form);
    scrollViewTo(form, col, row);
}

// A notch of the wheel (120 eighths of a degree) scrolls 60 pixels; finer wheels in part.
void wheelImage(Form& form, double notches, bool horizontal) {
    // Positive notches give a negative offset, so half a notch forward is -0.5 * 60 = -30 pixels.
    // The result is rounded to the nearest whole pixel: a turn of 0.005 notches gives -0.3 and
    // thus no movement.
    beginEvent(form);
    constexpr double kPxPerNotch = 60;
    const int d = static_cast<int>(std::lround(-notches * kPxPerNotch));
    scrollViewBy(form, horizontal ? d : 0, horizontal ? 0 : d);
}

// Goes to a lane by its number, where the menu's previous and next entries step from the present
// one. Unlike those, it makes no script line here.
void laneChosen(Form& form, int lane) {
    const CommandScope command(form.notes);
    beginEvent(form);
    showLane(form, lane);
}

void recentSetChosen(Form& form, int n) {
    const CommandScope command(form.notes);
    beginEvent(form);
    // Kept so that the recording can tell whether a different set was opened. If the list file is
    // the same afterwards, no lines are written; otherwise the answer line comes before the menu
    // line, so that the path is ready when the replay opens the file.
    const std::filesystem::path before = form.listFile;
    openRecentSet(form, n);
    // A replay opens the same set through File/Open.
    if (form.recording && form.listFile != before)
        form.recording->command("answer " + scriptToken(form.listFile.string()) + "\nmenu mnuOpen");
}

// The index is checked against the list that ref.qk selects, since the two lists may differ in
// length. The pointer is borrowed: the form keeps ownership, and callers must be ready for null
// when the index is out of range.
surface::Surface* surfaceOf(Form& form, PicRef ref) {
    const std::size_t count = ref.qk ? form.picLg.size() : form.pic.size();
    if (ref.index < 0 || ref.index >= static_cast<int>(count)) return nullptr;
    return ref.qk ? form.picLg[ref.index].get() : form.pic[ref.index].get();
}

}  // namespace app
