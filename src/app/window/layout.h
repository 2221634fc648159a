// SPDX-License-Identifier: MIT
// Where the window's controls sit: one table of places in window units (15 per pixel), with
// the captions and hints the controls start with. The window builds its widgets from it; the
// texts, check states and positions they show afterwards come from the form model.
#pragma once

#include <span>
#include <string_view>

namespace app::window {

enum class ControlKind { TextBox, CheckBox, Button, Stepper, HScrollBar, VScrollBar, Label };

// A rectangle in window units.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDef {
    std::string_view name;
    ControlKind kind;
    // The model's number for the control: a TextId, CheckId, ButtonId, ScrollId, the stepper
    // index, or -1 for a label.
    int id;
    Place place;
    std::string_view caption;  // check boxes, buttons and labels; text boxes show the model
    std::string_view hint;     // tooltip, empty for none
    bool wordWrap = false;     // labels narrower than their caption wrap onto two lines
    bool alignRight = false;   // labels left of their box hug it
};

// Every control of the window in creation order; later entries are stacked above earlier
// ones, so the scroll bars come last. The pictures are not in the table: the form model
// places them.
std::span<const ControlDef> controlTable();

// Window units to pixels, halves to even like every conversion of the program.
int toPixels(double windowUnits);

}  // namespace app::window
