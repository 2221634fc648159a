// SPDX-License-Identifier: MIT
// One entry point per user event. The Qt window calls these; the script runner calls the
// same ones. Each runs the event's handler to completion and is one command for the status
// note (status_notes.h): pointer moves are not commands, so a note stays while the mouse moves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/form.h"

namespace app {

// The handlers of the boxes whose change redraws the q-k diagrams (txtKj, txtQmax).
void installChangeHandlers(Form& form);

// The Load event of Form1: start values, File/Open (the given file in place of the dialog
// when `path` is set), INI, the empty q-k frames, the scroll bars.
void formLoad(Form& form, const std::optional<std::filesystem::path>& path = std::nullopt);
// The Unload event: closes the measurement log.
void formUnload(Form& form);

// A menu or context-menu entry chosen.
void menuClick(Form& form, MenuId id);
// The whole text of a box replaced: one change, whose handler runs.
void setText(Form& form, TextId id, const std::string& text);
// A check box clicked to the given state (a click that does not change it does nothing).
void setCheck(Form& form, CheckId id, bool checked);
void buttonClick(Form& form, ButtonId id);
// Stepper VScroll1(i) moved to a position (clamped to its range; no change, no event).
void stepperTo(Form& form, int i, int position);
// A scroll bar moved to a position (clamped to its range; no change, no event).
void scrollTo(Form& form, ScrollId id, int position);

// Pointer events on a picture, in the picture's own coordinates (its scale mode).
void mouseDown(Form& form, PicRef ref, MouseButton button, int shift, double x, double y);
void mouseMove(Form& form, PicRef ref, MouseButton button, int shift, double x, double y);
void mouseUp(Form& form, PicRef ref, MouseButton button, int shift, double x, double y);
void dblClick(Form& form, PicRef ref);

// Pointer events of the desktop window on a q-k diagram, in screen pixels of the diagram. A
// left drag moves it one to one with the pointer, kept within its room; a right release opens
// the context menu; a double click puts every diagram back in its place.
void diagramMouseDown(Form& form, int index, MouseButton button, double xPx, double yPx);
void diagramMouseMove(Form& form, int index, MouseButton button, double xPx, double yPx);
void diagramDblClick(Form& form, int index);

// The desktop window's image area: resized, scrolled by its bars, scrolled by the wheel
// (pixels; Shift turns the wheel horizontal).
void imageAreaResized(Form& form, int widthPx, int heightPx);
void scrollImageTo(Form& form, int col, int row);
void wheelImage(Form& form, double notches, bool horizontal);
// A lane chosen in the lane selector (0-based); File > Recent sets' n-th entry.
void laneChosen(Form& form, int lane);
void recentSetChosen(Form& form, int n);

// The surface a reference names, or nullptr when it does not exist.
surface::Surface* surfaceOf(Form& form, PicRef ref);

}  // namespace app
