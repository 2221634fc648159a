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

using app::Form;

constexpr double kMinSize = 1;
constexpr double kMaxSize = 100;
// circleDiameter is a 16-bit radius; a negative one draws nothing.
constexpr double kMaxCircle = std::numeric_limits<std::int16_t>::max();
constexpr char kMessageTitle[] = "Kymolane";

// Copytotheclipboard: the picture, as a bitmap, replaces what the clipboard held.
void Copytotheclipboard(Form& form, const QImage& picture) {
    form.ui.clearClipboard();
    form.ui.setClipboardImage(picture);
}

bool activeSlot(Form& form, const char* what) {
    if (form.hasSlot(form.ActivePic)) return true;
    form.ui.status(std::string(what) + ": no image number " +
                   basic::numberText(form.ActivePic + 1.0) + " is shown.");
    return false;
}

std::int16_t toInt16(double v) {
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    const double r = basic::roundHalfEven(v);
    return static_cast<std::int16_t>(std::isnan(r) ? 0 : std::clamp(r, lo, hi));
}

}  // namespace

void mnuqkSize_Click(Form& form) {
    const auto answer = form.ui.inputBox("Input 1-100", "Size of q-k Diagram", "10");
    const auto size = answer ? basic::parseNumber(*answer) : std::nullopt;
    if (!size || !(*size >= kMinSize && *size <= kMaxSize)) {
        form.ui.status(answer ? "q-k Size: \"" + *answer + "\" is not a number from 1 to 100;" +
                                    " the q-k diagrams keep size " +
                                    basic::numberText(form.qkSize) + "."
                              : "q-k Size: cancelled; the q-k diagrams keep size " +
                                    basic::numberText(form.qkSize) + ".");
        return;
    }
    form.qkSize = *size;
    live_grafs(form);
}

void mnuPickColor_Click(Form& form) {
    if (const auto colour = form.ui.chooseColour(form.pickColor)) {
        form.pickColor = *colour;
        return;
    }
    form.ui.messageBox("you cancelled the dialog box", kMessageTitle, app::MessageIcon::None);
}

void mnuCircleDiameter_Click(Form& form) {
    const auto answer = form.ui.inputBox("New circle diameter", "Options",
                                         basic::numberText(double(form.circleDiameter)));
    const double r = basic::roundHalfEven(basic::leadingNumber(answer.value_or("")));
    if (answer && !basic::parseNumber(*answer))
        form.ui.status("Circle Diameter: \"" + *answer +
                       "\" is not a number; its leading number gives the circles a radius of " +
                       basic::numberText(r) + ".");
    const double kept = std::clamp(r, 0.0, kMaxCircle);
    if (kept != r)
        form.ui.status("Circle Diameter: " + basic::numberText(r) + " does not fit a radius of " +
                       "0 to 32767 pixels; the circles get " + basic::numberText(kept) + ".");
    form.circleDiameter = static_cast<int>(kept);
}

namespace {

void copyShown(Form& form, const char* what, const QImage& picture, const std::string& name) {
    Copytotheclipboard(form, picture);
    form.ui.status(std::string(what) + ": " + name + " of image number " +
                   basic::numberText(form.ActivePic + 1.0) + ", " +
                   std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                   " pixels, is on the clipboard.");
}

}  // namespace

void mnuCopy2Clipboard_Click(Form& form) {
    constexpr char kWhat[] = "Copy Traj to Clipboard";
    if (activeSlot(form, kWhat))
        copyShown(form, kWhat, form.pic[form.ActivePic]->image(), "the lane image");
}

void mnuCopyqktoClipboard_Click(Form& form) {
    constexpr char kWhat[] = "Copy q-k to Clipboard";
    if (activeSlot(form, kWhat))
        copyShown(form, kWhat, form.picLg[form.ActivePic]->image(), "the q-k diagram");
}

void mnuClearqkiagams_Click(Form& form) {
    live_grafs(form);
    form.seriesNumber = 0;
    form.iClicks_save = 0;
    form.measureCount = 0;
}

// The right button does not drag: its release opens the context menu, and a drag it had
// started would go on following the pointer after the menu closed, since only another
// button's release ends a drag.
void picLg_MouseDown(Form& form, int, app::MouseButton button, double x, double y) {
    if (button == app::MouseButton::Right) return;
    form.qkDragOn = true;
    form.qkOffX = form.qkDragX - x;
    form.qkOffY = form.qkDragY - y;
}

// The shift is in window units, so the diagram creeps towards the pointer by a fifteenth of
// the pointer's offset at each event.
void picLg_MouseMove(Form& form, int index, app::MouseButton, double x, double y) {
    if (!form.qkDragOn) return;
    form.qkDragX = x + form.qkOffX;
    form.qkDragY = toInt16(y + form.qkOffY);
    if (index < 0 || index >= static_cast<int>(form.picLg.size())) return;
    surface::Surface& p = *form.picLg[index];
    p.setTop(p.top() + form.qkDragY);
    p.setLeft(p.left() + form.qkDragX);
}

std::optional<app::MenuId> picLg_MouseUp(Form& form, int, app::MouseButton button, double, double) {
    if (button == app::MouseButton::Right) return form.ui.popupMenu(app::MenuId::mnuContext);
    form.qkDragOn = false;
    return std::nullopt;
}

}  // namespace qk
