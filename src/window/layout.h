// SPDX-License-Identifier: MIT
// The window's controls: one table with their names, captions, hints and the group of the
// controls bar each belongs to. The window builds its widgets and lays them out from it; the
// texts, check states and positions they show afterwards come from the form model.
//
// The groups replace the form's window-unit places: laid out by Qt, the controls take the
// room the system font needs, and none of them lies over the lane image.
#pragma once

#include <span>
#include <string_view>

namespace app::window {

enum class ControlKind { TextBox, CheckBox, Button, Stepper, Label };

// Where a control sits in the controls bar. Hidden controls are kept hidden by the model.
enum class ControlGroup { Scales, Marks, StatusLine, Lanes, Batches, Axes, Hidden };

struct ControlDef {
    std::string_view name;
    ControlKind kind;
    // The model's number for the control: a TextId, CheckId, ButtonId, the stepper index, or
    // -1 for a label.
    int id;
    ControlGroup group;
    std::string_view caption;  // check boxes, buttons and labels; text boxes show the model
    std::string_view hint;     // tooltip, empty for none
    // A box's stepper (its index), or -1; a label names the box that follows it in its group.
    int stepper = -1;
};

// Every control of the window, each group's in the order they are laid out.
std::span<const ControlDef> controlTable();

}  // namespace app::window
