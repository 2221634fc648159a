// SPDX-License-Identifier: MIT
// Pointer modes (exactly one Mode entry is checked) and the two line-mode options.
#pragma once

#include "app/form_fwd.h"
#include "app/menus.h"

namespace app {

// The checked Mode entry.
MenuId PointerMode(const Form& form);
bool isMode(const Form& form, MenuId entry);
// Choosing a Mode entry: it gets the check mark, every other mode loses it.
void chooseMode(Form& form, MenuId entry);
void checkMenuMode(Form& form, int number);
// Choosing a line-mode option: toggles it, sets its flag and circleDiameter = 1, turns the
// other option off.
void chooseLineOption(Form& form, MenuId entry);
void checkMenuOptions(Form& form, int number);

}  // namespace app
