// SPDX-License-Identifier: MIT
#include "qk/qk_options.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "basic/numtext.h"
#include "qk/qk_diagram.h"

namespace qk {

namespace {

// Carries out the user's commands on the q-k diagrams. The menu handlers ask through the ui, keep
// the answer in the shared QkState and, for a new size or a clearing, have live_grafs redraw the
// frames, which erases the points. The copy commands check the active image's slot before they
// reach for its picture, then report what went to the clipboard. A drag runs through press, move
// and release, joined by qkDragOn and by the offsets the press leaves in the state.
constexpr double kMinSize = 1;
// Size 100 gives a side of 20 x 100 = 2000 pixels, the largest live_grafs accepts; a higher limit
// here would store a size for which the frames are not redrawn.
constexpr double kMaxSize = 100;
// circleDiameter is a 16-bit radius; a negative one draws nothing.
constexpr double kMaxCircle = std::numeric_limits<std::int16_t>::max();
constexpr char kMessageTitle[] = "Kymolane";

// Copytotheclipboard: the picture, as a bitmap, replaces what the clipboard held.
void Copytotheclipboard(const Parts& parts, const QImage& picture) {
    parts.ui.clearClipboard();
    parts.ui.setClipboardImage(picture);
}

// Must pass before pic or picLg is dereferenced at ActivePic. That index counts from 0, while the
// user sees images numbered from 1, hence the + 1 in the note.
bool activeSlot(const Parts& parts, const char* what) {
    if (parts.lanes.hasSlot(parts.lanes.ActivePic)) return true;
    parts.ui.status(std::string(what) + ": no image number " +
                    basic::numberText(parts.lanes.ActivePic + 1.0) + " is shown.");
    return false;
}

// Rounds before clamping and turns NaN into 0, because casting NaN or an out-of-range double to an
// integer is undefined. So 2.5 gives 2 and 40000 gives 32767.
std::int16_t toInt16(double v) {
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    const double r = basic::roundHalfEven(v);
    return static_cast<std::int16_t>(std::isnan(r) ? 0 : std::clamp(r, lo, hi));
}

}  // namespace

void mnuqkSize_Click(const Parts& parts) {
    const auto answer = parts.ui.inputBox("Input 1-100", "Size of q-k Diagram", "10");
    const auto size = answer ? basic::parseNumber(*answer) : std::nullopt;
    // The range test is written as a negated "inside", so a NaN, for which every comparison is
    // false, would be refused too.
    if (!size || !(*size >= kMinSize && *size <= kMaxSize)) {
        parts.ui.status(answer ? "q-k Size: \"" + *answer + "\" is not a number from 1 to 100;" +
                                     " the q-k diagrams keep size " +
                                     basic::numberText(parts.qk.qkSize) + "."
                               : "q-k Size: cancelled; the q-k diagrams keep size " +
                                     basic::numberText(parts.qk.qkSize) + ".");
        return;
    }
    // Stored before the redraw, since live_grafs takes the side from qkSize. The series numbering
    // goes on, unlike after mnuClearqkiagams_Click.
    parts.qk.qkSize = *size;
    live_grafs(parts);
}

void mnuPickColor_Click(const Parts& parts) {
    if (const auto colour = parts.ui.chooseColour(parts.qk.pickColor)) {
        parts.qk.pickColor = *colour;
        return;
    }
    parts.ui.messageBox("you cancelled the dialog box", kMessageTitle, app::MessageIcon::None);
}

void mnuCircleDiameter_Click(const Parts& parts) {
    const auto answer = parts.ui.inputBox("New circle diameter", "Options",
                                          basic::numberText(double(parts.qk.circleDiameter)));
    // A cancelled box counts as empty text and so sets radius 0; it does not keep the old one. An
    // answer of 2.5 gives 2, as halves go to even.
    const double r = basic::roundHalfEven(basic::leadingNumber(answer.value_or("")));
    if (answer && !basic::parseNumber(*answer))
        parts.ui.status("Circle Diameter: \"" + *answer +
                        "\" is not a number; its leading number gives the circles a radius of " +
                        basic::numberText(r) + ".");
    // Clamping comes before the cast so that the value fits an int: -3 becomes 0 and 40000 becomes
    // 32767, and the difference from r triggers the note.
    const double kept = std::clamp(r, 0.0, kMaxCircle);
    if (kept != r)
        parts.ui.status("Circle Diameter: " + basic::numberText(r) + " does not fit a radius of " +
                        "0 to 32767 pixels; the circles get " + basic::numberText(kept) + ".");
    parts.qk.circleDiameter = static_cast<int>(kept);
}

namespace {

// The callers have already checked the slot with activeSlot, so the picture exists and ActivePic
// is valid for the note.
void copyShown(const Parts& parts, const char* what, const QImage& picture,
               const std::string& name) {
    Copytotheclipboard(parts, picture);
    parts.ui.status(std::string(what) + ": " + name + " of image number " +
                    basic::numberText(parts.lanes.ActivePic + 1.0) + ", " +
                    std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                    " pixels, is on the clipboard.");
}

}  // namespace

void mnuCopy2Clipboard_Click(const Parts& parts) {
    constexpr char kWhat[] = "Copy Traj to Clipboard";
    if (activeSlot(parts, kWhat))
        copyShown(parts, kWhat, parts.lanes.pic[parts.lanes.ActivePic]->image(), "the lane image");
}

void mnuCopyqktoClipboard_Click(const Parts& parts) {
    constexpr char kWhat[] = "Copy q-k to Clipboard";
    if (activeSlot(parts, kWhat))
        copyShown(parts, kWhat, parts.lanes.picLg[parts.lanes.ActivePic]->image(),
                  "the q-k diagram");
}

void mnuClearqkiagams_Click(const Parts& parts) {
    // Redraws at the current qkSize; the counters below go back to zero with it, so that the next
    // points are numbered from the start on empty frames.
    live_grafs(parts);
    parts.qk.seriesNumber = 0;
    parts.qk.iClicks_save = 0;
    parts.qk.measureCount = 0;
}

// The right button does not drag: its release opens the context menu, and a drag it had
// started would go on following the pointer after the menu closed, since only another
// button's release ends a drag.
void picLg_MouseDown(const Parts& parts, int, app::MouseButton button, double x, double y) {
    if (button == app::MouseButton::Right) return;
    parts.qk.qkDragOn = true;
    // The offset carries the last shift into the new drag, so a move at the press point leaves the
    // shift unchanged. With a shift of 3 and a press at x = 100 the offset is -97, and a move to
    // 110 gives 13.
    parts.qk.qkOffX = parts.qk.qkDragX - x;
    parts.qk.qkOffY = parts.qk.qkDragY - y;
}

// The shift is in window units, so the diagram creeps towards the pointer by a fifteenth of
// the pointer's offset at each event.
void picLg_MouseMove(const Parts& parts, int index, app::MouseButton, double x, double y) {
    // The flag alone decides whether a move drags; the button passed with the event is not looked
    // at.
    if (!parts.qk.qkDragOn) return;
    parts.qk.qkDragX = x + parts.qk.qkOffX;
    // Only the vertical shift is rounded and held to 16 bits; the horizontal one keeps its
    // fraction.
    parts.qk.qkDragY = toInt16(y + parts.qk.qkOffY);
    // Checked after the shift is updated, so an index out of range moves no diagram but still
    // changes the shift that the next press starts from.
    if (index < 0 || index >= static_cast<int>(parts.lanes.picLg.size())) return;
    surface::Surface& p = *parts.lanes.picLg[index];
    p.setTop(p.top() + parts.qk.qkDragY);
    p.setLeft(p.left() + parts.qk.qkDragX);
}

std::optional<app::MenuId> picLg_MouseUp(const Parts& parts, int, app::MouseButton button, double,
                                         double) {
    if (button == app::MouseButton::Right) return parts.ui.popupMenu(app::MenuId::mnuContext);
    parts.qk.qkDragOn = false;
    return std::nullopt;
}

}  // namespace qk
