// SPDX-License-Identifier: MIT
// The window's controls as plain values. The form model holds them; the window only shows
// them. Setting a value through the event entry points (events.h) runs the change handler.
#pragma once

#include <string>

namespace model {

struct TextBox {
    std::string text;
    bool visible = true;
};

struct CheckBox {
    bool checked = false;
};

struct Button {
    bool visible = true;
};

struct Label {
    std::string caption;
};

struct MenuEntry {
    bool checked = false;
    bool visible = true;
};

// A vertical stepper next to a parameter box: smaller position = toward its top.
struct Stepper {
    int value = 0;
    int min = 0;
    int max = 32767;
};

struct ScrollBar {
    int value = 0;
    int min = 0;
    int max = 32767;
    int smallStep = 1;
    int largeStep = 1;
};

}  // namespace model
